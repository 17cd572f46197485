/*
 * Checks the text that stands at the top of list pages, from centring a string to the bytes
 * written to the list file. Header lines are built first and kept in the run's state, then
 * starting a page writes them with the page number and sets the line count. Pagination, whether
 * the heading is done, and the word position decide which lines appear.
 */
#include "report/page_headers.h"

#include <gtest/gtest.h>

#include "report/centre_text.h"
#include "report/report_support.h"

namespace tarnwick {
namespace {

using testing::Crlf;
using testing::ReportRun;
using testing::kColumnTitles;
using testing::kSourceListLine;
using testing::kTitleLine;
using testing::kVersionLine;

// Half the difference is rounded down, so "ab" in width 5 gets one blank on each side and comes
// out 4 long. Text wider than the field comes back whole.
TEST(CentreText, PadsBothSidesByHalfTheDifference) {
  const struct {
    std::string text;
    int16_t width;
    std::string centred;
  } cases[] = {
      {"ab", 5, " ab "},
      {"ab", 6, "  ab  "},
      {"abc", 3, "abc"},
      {std::string(60, 'x'), 52, std::string(60, 'x')},
      {"-+-+-+- Summary Report -+-+-+-", 72,
       std::string(21, ' ') + "-+-+-+- Summary Report -+-+-+-" + std::string(21, ' ')},
      {"", 4, "    "},
  };
  for (const auto& c : cases) EXPECT_EQ(CentreText(c.text, c.width), c.centred) << c.text;
}


TEST(PageHeaders, HeaderLines) {
  ReportRun run;
  BuildHeaderLines(run.rs);
  EXPECT_EQ(run.rs.PageTitleLine, kTitleLine);
  // The three places added here are for the page number, which is appended only when a page
  // starts.
  EXPECT_EQ(run.rs.PageTitleLine.size() + 3, 70u);
  EXPECT_EQ(run.rs.VersionLine, kVersionLine);
}

// The 59 characters of program and file name leave no room for centring, so they follow the date
// directly and the line grows.
TEST(PageHeaders, LongSourceNameIsNotCut) {
  ReportRun run;
  run.rs.SourceBaseName = std::string(45, 'a') + ".bas";
  BuildHeaderLines(run.rs);
  EXPECT_EQ(run.rs.PageTitleLine,
            "12-20-2026Tarnwick: " + std::string(45, 'A') + ".BAS  Page ");
}

// Each page top with the count it leaves in PageLineCount.
TEST(PageHeaders, PageTops) {
  // Column titles are left out when position equals words, as in 5 of 5 or 0 of 0. The source line
  // needs heading_done false. Paginated counts are three above the line ends written: 7 give 10.
  // Page 1000 overflows its three places and is printed whole behind a percent sign.
  const struct {
    const char* name;
    bool paginate;
    bool heading_done;
    int16_t page, position, words;
    std::string file;
    int16_t count;
  } cases[] = {
      {"paginated first", true, false, 1, 0, 5,
       Crlf({"", "", kTitleLine + "  1", kVersionLine, kSourceListLine, "", kColumnTitles}), 10},
      {"paginated later", true, true, 2, 3, 5,
       Crlf({"", "", kTitleLine + "  2", kVersionLine, kColumnTitles}), 8},
      {"during the last entry", true, true, 12, 5, 5,
       Crlf({"", "", kTitleLine + " 12", kVersionLine}), 7},
      {"first page of an empty table", true, false, 1, 0, 0,
       Crlf({"", "", kTitleLine + "  1", kVersionLine, kSourceListLine, ""}), 9},
      {"page 1000", true, true, 1000, 0, 5,
       Crlf({"", "", kTitleLine + "%1000", kVersionLine, kColumnTitles}), 8},
      {"not paginated", false, false, 1, 0, 5, testing::PlainListTop(), 5},
      {"not paginated, heading done", false, true, 2, 5, 5, Crlf({""}), 2},
  };
  for (const auto& c : cases) {
    ReportRun run;
    run.rs.PaginateFlag = c.paginate;
    run.rs.HeadingDone = c.heading_done;
    run.rs.PageNumber = c.page;
    BuildHeaderLines(run.rs);
    ASSERT_TRUE(run.rs.files().OpenOutput(kListFile, run.rs.ListFileName));
    StartPage(run.rs, c.position, c.words);
    EXPECT_EQ(run.rs.PageLineCount, c.count) << c.name;
    EXPECT_TRUE(run.rs.HeadingDone) << c.name;
    EXPECT_EQ(run.ListFile(), c.file) << c.name;
  }
}

// The form feed comes from here alone; the page tops above contain none, even for page 2.
TEST(PageHeaders, EjectPageOnlyWhenPaginating) {
  for (bool paginate : {true, false}) {
    ReportRun run;
    run.rs.PaginateFlag = paginate;
    ASSERT_TRUE(run.rs.files().OpenOutput(kListFile, run.rs.ListFileName));
    EjectPage(run.rs);
    EXPECT_EQ(run.ListFile(), paginate ? "\f" : "");
  }
}

}  // namespace
}  // namespace tarnwick
