#include "diag/screen_summary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diag/screen_rows.h"
#include "support/fake_host.h"
#include "words/program.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::Placed;
using testing::ScreenRows;
using testing::TempDir;

// The label brings its own trailing blank: with 18 characters it puts the start time in columns 19
// to 26, clear of "End:" at 29. The blank before "Elapsed:" falls on column 43, so the word itself
// begins at 44.
std::string TimesRow(const std::string& label, const std::string& start, const std::string& end,
                     const std::string& elapsed) {
  return Placed({{1, label + start}, {29, "End: " + end}, {43, " Elapsed: " + elapsed}});
}

std::string RowOf(const Screen& screen, int row) { return ScreenRows(screen, row, row)[0]; }

// Members are built in the order they are declared: the host needs the directory's path and the
// run state needs the host, so dir, host and rs must keep this order.
struct SummaryScreen {
  SummaryScreen() : host(dir.path().string()), rs(host) {
    // The names are given in lower case on purpose: the expected rows show them in capitals.
    rs.SourceBaseName = "prog.bas";
    rs.ListBaseName = "prog.tw";
  }
  TempDir dir;
  FakeHost host;
  RunState rs;
  const Screen& screen() { return rs.screen(); }
};

TEST(ShowSummaryHeading, TitleBarAndOptionsInBothColourSchemes) {
  const struct {
    // In both cases the bar's foreground is the normal background. Its background is the normal
    // foreground without the bright bit: 14 - 8 = 6, while 7 stays 7.
    int16_t fg, bg;
    int bar_fg, bar_bg;
  } cases[] = {{14, 1, 1, 6}, {7, 0, 0, 7}};  // blue on brown; black on white after /bw
  for (const auto& c : cases) {
    SummaryScreen s;
    s.rs.FgColor = c.fg;
    s.rs.BgColor = c.bg;
    ShowSummaryHeading(s.rs);
    EXPECT_EQ(s.rs.RunTitle, "Tarnwick Cross-Reference List for PROG.BAS");
    // The title has 42 characters, and (72 - 42) / 2 = 15 blanks before it put it in column 16.
    EXPECT_EQ(RowOf(s.screen(), 1), Placed({{16, "Tarnwick Cross-Reference List for PROG.BAS"}}));
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(s.screen().At(1, column).fg, c.bar_fg) << column;
      ASSERT_EQ(s.screen().At(1, column).bg, c.bar_bg) << column;
    }
    EXPECT_EQ(RowOf(s.screen(), 2), "");
    EXPECT_EQ(RowOf(s.screen(), 3),
              Placed({{1, "Options: Upper-case:  No"}, {30, "Screen:   No"}, {49, "Paginate:  No"}}));
    EXPECT_EQ(RowOf(s.screen(), 4), Placed({{1, "         Left Margin: 0"}, {30, "ArrayDim: No o/r"}}));
    for (int row = 2; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(s.screen().At(row, column).fg, c.fg) << row << "," << column;
        ASSERT_EQ(s.screen().At(row, column).bg, c.bg) << row << "," << column;
      }
    }
    EXPECT_EQ(s.screen().Row(), 5);
    EXPECT_EQ(s.screen().Column(), 1);
    EXPECT_FALSE(s.screen().CursorVisible());
  }
}

TEST(ShowSummaryHeading, OptionRows) {
  const struct {
    void (*set)(RunState&);
    std::string row3, row4;
  } cases[] = {
      {[](RunState& rs) {
         rs.UpperCaseFlag = rs.ScreenFlag = rs.PaginateFlag = true;
         rs.LeftMargin = 5;
         // With the flag set the number itself is shown, even a 0; "No o/r" appears when the flag
         // is off. The second case below keeps the two apart.
         rs.OverrideFlag = true;
         rs.OverrideDim = 1500;
       },
       Placed({{1, "Options: Upper-case:  Yes"}, {30, "Screen:   Yes"}, {49, "Paginate:  Yes"}}),
       Placed({{1, "         Left Margin: 5"}, {30, "ArrayDim: 1500"}})},
      {[](RunState& rs) { rs.OverrideFlag = true; },  // "/w" without a value
       Placed({{1, "Options: Upper-case:  No"}, {30, "Screen:   No"}, {49, "Paginate:  No"}}),
       Placed({{1, "         Left Margin: 0"}, {30, "ArrayDim: 0"}})},
  };
  for (const auto& c : cases) {
    SummaryScreen s;
    c.set(s.rs);
    ShowSummaryHeading(s.rs);
    EXPECT_EQ(RowOf(s.screen(), 3), c.row3);
    EXPECT_EQ(RowOf(s.screen(), 4), c.row4);
  }
}

// A long file name: what is shown of the title stops at column 80, so the
// bar stays on row 1 and the options stay on rows 3 and 4. RunTitle, which
// the list file uses, keeps the whole name.
TEST(ShowSummaryHeading, LongNamesKeepTheBarOnRow1) {
  // The fixed part of the title has 34 characters, so these lengths sit on the edges: 37 makes 71,
  // the last that goes through the centring, and 38 makes 72, which starts in column 1 uncentred.
  // 46 fills the 80 columns exactly and 47 is the first to lose a character.
  for (size_t name_length : {37u, 38u, 45u, 46u, 47u, 60u, 200u}) {
    SummaryScreen s;
    s.rs.SourceBaseName = std::string(name_length, 'n');
    ShowSummaryHeading(s.rs);
    const std::string title = "Tarnwick Cross-Reference List for " + std::string(name_length, 'N');
    EXPECT_EQ(s.rs.RunTitle, title);
    // The test for less than 72 also protects the subtraction, which is unsigned and would wrap
    // round for a longer title.
    const std::string shown =
        title.size() < 72 ? std::string((72 - title.size()) / 2, ' ') + title : title.substr(0, 80);
    EXPECT_EQ(RowOf(s.screen(), 1), Placed({{1, shown}})) << name_length;
    EXPECT_EQ(s.screen().At(1, 80).bg, 6);
    EXPECT_EQ(RowOf(s.screen(), 2), "") << name_length;
    EXPECT_EQ(s.screen().RowText(3).substr(0, 9), "Options: ") << name_length;
    EXPECT_EQ(s.screen().Row(), 5);
  }
}

// Every line of the summary is one row: a long name is cut at column 80
// on the screen, so no row moves and nothing scrolls the title bar away.
TEST(ShowSummary, LongNamesKeepEveryLineOnItsRow) {
  SummaryScreen s;
  const std::string name(60, 'n');
  s.rs.SourceBaseName = name + ".bas";
  s.rs.ListBaseName = name + ".tw";
  s.rs.LineCount = s.rs.WordsFound = 1;
  ShowSummaryHeading(s.rs);
  ShowCollectionSummary(s.rs);
  ShowFilterSummary(s.rs);
  ShowSortSummary(s.rs);
  ShowClosingSummary(s.rs);
  // No ".BAS" or ".TW" is needed here: the shortest of the four texts is 34 + 60 = 94 characters,
  // so each is cut inside the run of N's before its extension.
  const std::string upper(60, 'N');
  const std::vector<std::string> rows = ScreenRows(s.screen(), 1, 25);
  EXPECT_EQ(rows[0], ("Tarnwick Cross-Reference List for " + upper).substr(0, 80));
  EXPECT_EQ(rows[5], ("Read:      1 lines from source file " + upper).substr(0, 80));
  EXPECT_EQ(rows[9], ("Compared:  1 non-comment words from source file " + upper).substr(0, 80));
  EXPECT_EQ(rows[16], ("Printed:   0 unique, non-reserved words to " + upper).substr(0, 80));
  EXPECT_EQ(rows[21], "Tarnwick finished.");
  EXPECT_EQ(s.screen().Row(), 22);
}

TEST(ShowSummary, WholeRunWithoutTheEcho) {
  SummaryScreen s;
  RunState& rs = s.rs;
  rs.LineCount = 400;
  // Shown twice, as the words found and as the words compared.
  rs.WordsFound = 1200;
  rs.NonReservedCount = 500;
  rs.SortedCount = 500;
  rs.UniqueWordsPrinted = 120;
  // The run starts before midnight and ends after it.
  rs.CollectStart = "23:59:58";
  rs.CollectEnd = "23:59:59";
  // This pass crosses midnight: 00:00:02 less 23:59:59 is negative, and a day added to it gives
  // the 3 seconds expected below.
  rs.CompareStart = "23:59:59";
  rs.CompareEnd = "00:00:02";
  rs.SortStart = "00:00:02";
  rs.SortEnd = "00:00:02";
  rs.ListStart = "00:00:03";
  // The totals run from CollectStart to ListEnd, 65 seconds. Adding up the passes would give 1 + 3
  // + 0 + 60 = 64, because the second between SortEnd and ListStart belongs to none of them.
  rs.ListEnd = "00:01:03";

  ShowSummaryHeading(rs);
  ShowStatusLine(rs, Pass::kCollecting);
  ShowCollectionSummary(rs);
  ShowFilterSummary(rs);
  ShowSortSummary(rs);
  ShowStatusLine(rs, Pass::kWriting);
  UpdateStatusLine(rs, Pass::kWriting);
  ShowClosingSummary(rs);

  const std::vector<std::string> rows = {
      Placed({{16, "Tarnwick Cross-Reference List for PROG.BAS"}}),
      "",
      Placed({{1, "Options: Upper-case:  No"}, {30, "Screen:   No"}, {49, "Paginate:  No"}}),
      Placed({{1, "         Left Margin: 0"}, {30, "ArrayDim: No o/r"}}),
      "",
      Placed({{1, "Read:      400 lines from source file PROG.BAS"}}),
      Placed({{1, "Found:     1200 non-comment words."}}),
      TimesRow("Times:     Start: ", "23:59:58", "23:59:59", "00:00:01"),
      "",
      Placed({{1, "Compared:  1200 non-comment words from source file PROG.BAS"}}),
      Placed({{1, "Found:     500 non-reserved words (variables, labels, procedures)"}}),
      TimesRow("Times:     Start: ", "23:59:59", "00:00:02", "00:00:03"),
      "",
      Placed({{1, "Sorted:    500 non-reserved words (variables, labels, procedures)"}}),
      TimesRow("Times:     Start: ", "00:00:02", "00:00:02", "00:00:00"),
      "",
      Placed({{1, "Printed:   120 unique, non-reserved words to PROG.TW"}}),
      TimesRow("Times:     Start: ", "00:00:03", "00:01:03", "00:01:00"),
      "",
      TimesRow("Totals:    Start: ", "23:59:58", "00:01:03", "00:01:05"),
      "",
      Placed({{1, "Tarnwick finished."}}),
      "",
      "",
      "",
  };
  // Comparing the whole screen also proves that no status line text is left on row 25.
  EXPECT_EQ(ScreenRows(s.screen(), 1, 25), rows);
  // Row 25 is blanked in the normal colours; the cursor waits behind the
  // full stop.
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(s.screen().At(25, column).fg, 14);
    EXPECT_EQ(s.screen().At(25, column).bg, 1);
  }
  EXPECT_EQ(s.screen().Row(), 22);
  // "Tarnwick finished." has 18 characters, so the cursor stands in column 19.
  EXPECT_EQ(s.screen().Column(), 19);
  EXPECT_EQ(rs.CursorDepth, 0);
  EXPECT_EQ(s.host.pauses, (std::vector<int>{1, 1, 1}));
}

TEST(ShowSummary, CountsOfZero) {
  SummaryScreen s;
  // Equal times must give an elapsed time of zero, not a whole day.
  s.rs.CollectStart = s.rs.CollectEnd = "09:00:00";
  // No heading is shown here, so the summary starts from a cleared screen. It leaves one row blank
  // first, which puts "Read:" on row 2, just as it lands on row 6 when the heading leaves the
  // cursor on row 5.
  s.rs.screen().Clear();
  ShowCollectionSummary(s.rs);
  EXPECT_EQ(RowOf(s.screen(), 2), Placed({{1, "Read:      0 lines from source file PROG.BAS"}}));
  EXPECT_EQ(RowOf(s.screen(), 3), Placed({{1, "Found:     0 non-comment words."}}));
  EXPECT_EQ(RowOf(s.screen(), 4), TimesRow("Times:     Start: ", "09:00:00", "09:00:00", "00:00:00"));
}

// A whole program's screen: `included` INClude files read (the first
// `cut_off` of them cut off at their size), and `not_read` includes not
// read, every `reason_every`-th of them with a line under it saying why.
void MakeProgram(RunState& rs, size_t included, size_t cut_off, size_t not_read, size_t reason_every) {
  rs.Program = std::make_shared<WholeProgram>();
  WholeProgram& p = *rs.Program;
  p.files.resize(included + 1);
  p.files[0].label = "MAIN.BAS";
  for (size_t i = 1; i <= cut_off; ++i) {  // only their labels are shown
    p.files[i].label = "F" + std::to_string(i) + ".INC";
    p.files[i].cut_off = true;
  }
  for (size_t i = 0; i < not_read; ++i) {
    IncludeNotRead n{"gone" + std::to_string(i) + ".inc", "not found", 0, static_cast<int64_t>(i + 1), {}};
    if (reason_every > 0 && i % reason_every == 0) n.opening_reason = "It is a directory.";
    p.not_read.push_back(n);
  }
}

void ShowWholeSummary(RunState& rs) {
  ShowSummaryHeading(rs);
  ShowCollectionSummary(rs);
  ShowFilterSummary(rs);
  ShowSortSummary(rs);
  ShowClosingSummary(rs);
}

// Whatever the counts and the length of the name, the title stays on row
// 1, the run ends on a row above the status row, and the count of
// INClude files read is shown whole.
TEST(ShowSummary, AWholeProgramFitsTheScreenWhateverTheCounts) {
  for (const size_t name_length : {1u, 70u, 200u}) {
    for (const size_t included : {0u, 1u, 16u, 123456u}) {
      for (const size_t cut_off : {0u, 2u}) {
        for (const size_t not_read : {0u, 1u, 2u, 3u, 6u}) {
          for (const size_t reason_every : {0u, 2u}) {
            if (cut_off > included) continue;
            SCOPED_TRACE(std::to_string(name_length) + " " + std::to_string(included) + " " +
                         std::to_string(cut_off) + " " + std::to_string(not_read) + " " +
                         std::to_string(reason_every));
            SummaryScreen s;
            const std::string name(name_length, 'n');
            s.rs.SourceBaseName = name + ".bas";
            MakeProgram(s.rs, included, cut_off, not_read, reason_every);
            ShowWholeSummary(s.rs);
            const std::vector<std::string> rows = ScreenRows(s.screen(), 1, 25);
            EXPECT_NE(rows[0].find("Tarnwick Cross-Reference List for N"), std::string::npos) << rows[0];
            EXPECT_LE(s.screen().Row(), 24);
            const std::string files = included == 0   ? ""
                                      : included == 1 ? " + 1 INClude file"
                                      : included == 16 ? " + 16 INClude files"
                                                       : " + 123456 INClude files";
            EXPECT_TRUE(rows[5].starts_with("Read:      0 lines from "));
            EXPECT_TRUE(rows[5].ends_with(files)) << rows[5];
            // At most the two free rows between the collection and the filter.
            const auto compared = std::find_if(rows.begin(), rows.end(),
                                               [](const std::string& r) { return r.starts_with("Compared:"); });
            ASSERT_NE(compared, rows.end());
            EXPECT_LE(compared - rows.begin(), 11);
            EXPECT_TRUE(compared->ends_with(files)) << *compared;
            // Row by row, the first rows of the not read and their count.
            if (not_read > 0) {
              EXPECT_TRUE(rows[8].starts_with("Not read: ")) << rows[8];
            }
          }
        }
      }
    }
  }
}

// Rows 9 and 10 as derived from the two free rows: what fits today stays;
// what does not shows as many of the first as leave a row for the count
// of the rest, then the files cut off if a row is still free.
TEST(ShowSummary, TheRowsOfTheIncludesNotRead) {
  const std::string count_only = "Not read:  4 INClude files, named in the summary report of the list";
  const struct {
    size_t cut_off, not_read, reason_every;
    std::vector<std::string> rows;  // from row 9 on, up to the blank before "Compared:"
  } cases[] = {
      {0, 0, 0, {}},
      {1, 0, 0, {"Cut off:  F1.INC at its size when opened, longer by then"}},
      {2, 1, 0, {"Not read: \"gone0.inc\" not found, MAIN.BAS line 1",
                 "Cut off:   2 files at their size when opened, longer by then"}},
      {0, 2, 0, {"Not read: \"gone0.inc\" not found, MAIN.BAS line 1",
                 "Not read: \"gone1.inc\" not found, MAIN.BAS line 2"}},
      {1, 2, 0, {"Not read: \"gone0.inc\" not found, MAIN.BAS line 1",
                 "Not read: \"gone1.inc\" not found, MAIN.BAS line 2"}},
      {0, 1, 1, {"Not read: \"gone0.inc\" not found, MAIN.BAS line 1", "          It is a directory."}},
      {0, 3, 0, {"Not read: \"gone0.inc\" not found, MAIN.BAS line 1",
                 "Not read:  2 more, named in the summary report of the list"}},
      {1, 3, 0, {"Not read: \"gone0.inc\" not found, MAIN.BAS line 1",
                 "Not read:  2 more, named in the summary report of the list"}},
      {0, 2, 1, {"Not read:  2 INClude files, named in the summary report of the list"}},
      {1, 2, 1, {"Not read:  2 INClude files, named in the summary report of the list",
                 "Cut off:  F1.INC at its size when opened, longer by then"}},
      {0, 4, 2, {count_only}},
      {0, 4, 3, {count_only}},
      {0, 5, 4, {count_only.substr(0, 11) + "5" + count_only.substr(12)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cut_off) + " " + std::to_string(c.not_read) + " " + std::to_string(c.reason_every));
    SummaryScreen s;
    MakeProgram(s.rs, 3, c.cut_off, c.not_read, c.reason_every);
    ShowWholeSummary(s.rs);
    const std::vector<std::string> rows = ScreenRows(s.screen(), 9, 9 + static_cast<int>(c.rows.size()));
    std::vector<std::string> shown(rows.begin(), rows.end() - 1);
    EXPECT_EQ(shown, c.rows);
    EXPECT_EQ(rows.back(), "");
  }
}

}  // namespace
}  // namespace tarnwick
