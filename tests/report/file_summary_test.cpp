/*
 * Runs WriteFileSummary on a list file that already holds known text and compares what it appends
 * with expected text. SummaryRun supplies the figures; its Summary method opens the file, writes
 * the earlier text, calls the writer and reads the file back once the writer has closed it.
 * ReportLines holds the report for the unchanged figures, and the tests swap single lines or
 * change single settings. The last report line states the size of the very file it ends, so its
 * figure is worked out separately by WithListFileSize.
 */
#include "report/file_summary.h"

#include <gtest/gtest.h>

#include "report/page_headers.h"
#include "report/report_support.h"

namespace tarnwick {
namespace {

using testing::Columns;
using testing::Crlf;
using testing::ReportRun;

// A run as the list writer leaves it, with figures set by hand; the list
// file holds `before` when the summary starts.
struct SummaryRun : ReportRun {
  // Defaults differ from the actual figures (dimension 4000 against 3000 words, average length 5
  // against 4), so a report that mixed up the two columns would fail.
  explicit SummaryRun(std::string text_before = "x\r\n") : before(std::move(text_before)) {
    rs.RunTitle = "Tarnwick Cross-Reference List for TEST.BAS";
    rs.HeadingDone = true;
    rs.PageNumber = 1;
    rs.LinesRead = 1234;
    rs.LineCount = 1234;
    rs.WordsFound = 3000;
    rs.NonReservedCount = 1500;
    rs.SortedCount = 1500;
    rs.UniqueWordsPrinted = 4;
    rs.WordBytes = 12345;
    rs.WordArrayDim = 4000;
    rs.AvgWordLength = 5;
    rs.PackingFactor = 0.7f;
    rs.SourceSize = 17000;
    rs.CollectStart = "09:00:00";
    rs.CollectEnd = "09:00:02";
    rs.CompareStart = "09:00:03";
    rs.CompareEnd = "09:00:04";
    // Equal times exercise an elapsed time of zero.
    rs.SortStart = "09:00:05";
    rs.SortEnd = "09:00:05";
    rs.ListStart = "09:00:06";
    rs.ListEnd = "09:01:10";
  }
  // Writes the summary; returns what it added to the file.
  std::string Summary() {
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(rs.files().OpenOutput(kListFile, rs.ListFileName));
    rs.files().Write(kListFile, before);
    WriteFileSummary(rs);
    // WriteFileSummary must close the list file itself; only then is the text read back sure to be
    // complete.
    EXPECT_FALSE(rs.files().IsOpen(kListFile));
    file = ListFile();
    return file.substr(before.size());
  }
  // The summary's lines, without the form feed and end-of-file mark at its end.
  std::vector<std::string> Lines() {
    std::string text = Summary();
    EXPECT_EQ(text.substr(text.size() - 2), "\f\x1a");
    text.resize(text.size() - 2);
    std::vector<std::string> lines;
    // Only text ended by CR LF counts as a line, and empty lines are kept. The form feed that
    // opens the summary stays at the front of the first entry.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }
  std::string before;
  std::string file;
};

std::string Times(const std::string& label, const std::string& start, const std::string& end,
                  const std::string& elapsed) {
  return Columns(label + start, {{29, "End: " + end}, {43, " Elapsed: " + elapsed}});
}

// The 28 report lines of SummaryRun's figures; line 28 without its figure.
std::vector<std::string> ReportLines() {
  // The actual figures are derived: the dimension is WordsFound, the average length is 12345 /
  // 3000 = 4.115, rounded to 4, and the packing factor is 12345 / 17000 = 72.62 %. The totals run
  // from CollectStart to ListEnd, 70 seconds, so they include the gaps between the phases.
  return {
      std::string(21, ' ') + "-+-+-+- Summary Report -+-+-+-" + std::string(21, ' '),
      "",
      Columns("Options: Upper-case:  No", {{30, "Screen:   No"}, {49, "Paginate:  No"}}),
      Columns("         Left Margin: 0", {{30, "ArrayDim: No o/r"}}),
      "",
      "Read:      1234 lines from source file TEST.BAS",
      "Found:     3000 non-comment words.",
      Times("Times:     Start: ", "09:00:00", "09:00:02", "00:00:02"),
      "",
      "Compared:  3000 non-comment words from source file TEST.BAS",
      "Found:     1500 non-reserved words (variables, labels, procedures)",
      Times("Times:     Start: ", "09:00:03", "09:00:04", "00:00:01"),
      "",
      "Sorted:    1500 non-reserved words (variables, labels, procedures)",
      Times("Times:     Start: ", "09:00:05", "09:00:05", "00:00:00"),
      "",
      "Printed:   4 unique, non-reserved words to TEST.TW",
      Times("Times:     Start: ", "09:00:06", "09:01:10", "00:01:04"),
      "",
      Times("Totals:    Start: ", "09:00:00", "09:01:10", "00:01:10"),
      "",
      "Word Array Size:  12,345 bytes",
      Columns("Default Word Array Dim.:  4,000 wds", {{38, "Actual Word Array Dim.:  3,000 wds"}}),
      Columns("Default Avg.Word Length:      5 byt", {{38, "Actual Avg.Word Length:      4 byt"}}),
      Columns("Default Packing Factor:   70.00 %", {{38, "Actual Packing Factor:   72.62 %"}}),
      "",
      Columns("Source,    TEST.BAS,", {{26, "File size:"}, {37, " 17,000 bytes"}}),
      Columns("Cross-Ref, TEST.TW,", {{26, "File size:"}}),
  };
}

// A size below 1,000,000 in the 7 characters of "######,".
std::string SizeFigure(size_t size) {
  // 17000 becomes "17,000" and gets one leading blank. 999,999 fills all 7 characters, the most
  // the unsigned subtraction below allows.
  std::string digits = std::to_string(size);
  if (digits.size() > 3) digits.insert(digits.size() - 3, ",");
  return std::string(7 - digits.size(), ' ') + digits;
}

// Completes line 28 with the size of the whole file it ends.
std::string WithListFileSize(const std::string& before_figure) {
  // The figure counts itself, which works because its width is fixed: the total is the text before
  // it, 7 characters for the figure and the 10 bytes that follow, including the form feed and the
  // end-of-file mark.
  const std::string after = " bytes\r\n\f\x1a";
  return before_figure + SizeFigure(before_figure.size() + 7 + after.size()) + after;
}

TEST(WriteFileSummary, WithoutPages) {
  SummaryRun run;
  run.Summary();
  std::vector<std::string> lines = ReportLines();
  const std::string last = lines.back();
  lines.pop_back();
  const std::string expected_file = WithListFileSize(
      "x\r\n\f" +
      Crlf({"", "",
            "12-20-2026     Tarnwick Cross-Reference List for TEST.BAS       09:00:00"}) +
      Crlf(lines) + Columns(last, {{37, ""}}));
  EXPECT_EQ(run.file, expected_file);
  EXPECT_EQ(run.rs.PageNumber, 2);
}

TEST(WriteFileSummary, WithPagesOnTheNextPageWithoutColumnTitles) {
  SummaryRun run;
  run.rs.PaginateFlag = true;
  run.rs.PageNumber = 3;
  BuildHeaderLines(run.rs);
  run.Summary();
  std::vector<std::string> lines = ReportLines();
  // Only the Paginate entry differs from the unpaginated report.
  lines[2] = Columns("Options: Upper-case:  No", {{30, "Screen:   No"}, {49, "Paginate:  Yes"}});
  const std::string last = lines.back();
  lines.pop_back();
  EXPECT_EQ(run.file,
            WithListFileSize(
                "x\r\n\f" +
                Crlf({"", "", testing::kTitleLine + "  4", testing::kVersionLine}) +
                Crlf(lines) + Columns(last, {{37, ""}})));
  // The summary moves to a new page, so the number goes from 3 to 4 and the heading already shows
  // the new one.
  EXPECT_EQ(run.rs.PageNumber, 4);
}

TEST(WriteFileSummary, LinesFollowTheSettingsAndFigures) {
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each works
    // only on the RunState it is given.
    void (*set)(RunState&);
    size_t line;  // from 1, counted from the report's title line
    // Consecutive report lines starting at `line`. With the long source name there are two: the
    // name and its comma reach past column 26, so the file size moves to a line of its own.
    std::vector<std::string> expected;
  } cases[] = {
      {"screen list quit", [](RunState& rs) { rs.ScreenFlag = false; }, 3,
       {Columns("Options: Upper-case:  No", {{30, "Screen:   No"}, {49, "Paginate:  No"}})}},
      {"all options",
       [](RunState& rs) {
         rs.ScreenFlag = rs.UpperCaseFlag = true;
         rs.LeftMargin = 5;
       },
       3,
       {Columns("Options: Upper-case:  Yes", {{30, "Screen:   Yes"}, {49, "Paginate:  No"}}),
        Columns("         Left Margin: 5", {{30, "ArrayDim: No o/r"}})}},
      {"override 1500",
       [](RunState& rs) {
         // The flag alone decides between "No o/r" and a number: the next case sets only the flag
         // and expects 0.
         rs.OverrideFlag = true;
         rs.OverrideDim = 1500;
       },
       4, {Columns("         Left Margin: 0", {{30, "ArrayDim: 1500"}})}},
      {"override without a value", [](RunState& rs) { rs.OverrideFlag = true; }, 4,
       {Columns("         Left Margin: 0", {{30, "ArrayDim: 0"}})}},
      {"no words",
       [](RunState& rs) {
         // With no words the average must come out as 0 instead of dividing by zero; the default
         // figures are still printed.
         rs.WordsFound = 0;
         rs.WordBytes = 0;
       },
       22,
       {"Word Array Size:       0 bytes",
        Columns("Default Word Array Dim.:  4,000 wds", {{38, "Actual Word Array Dim.:      0 wds"}}),
        Columns("Default Avg.Word Length:      5 byt", {{38, "Actual Avg.Word Length:      0 byt"}}),
        Columns("Default Packing Factor:   70.00 %", {{38, "Actual Packing Factor:    0.00 %"}})}},
      {"long source name", [](RunState& rs) { rs.SourceBaseName = "averylongname.bas"; }, 27,
       {"Source,    AVERYLONGNAME.BAS,",
        Columns("", {{26, "File size:"}, {37, " 17,000 bytes"}})}},
      {"midnight",
       [](RunState& rs) {
         // The phase ends after midnight, so 3 seconds against 86398 must count as 5 elapsed
         // seconds.
         rs.CollectStart = "23:59:58";
         rs.CollectEnd = "00:00:03";
       },
       8, {Times("Times:     Start: ", "23:59:58", "00:00:03", "00:00:05")}},
  };
  for (const auto& c : cases) {
    // A fresh run for each case, so that one case's settings cannot leak into the next.
    SummaryRun run;
    c.set(run.rs);
    const std::vector<std::string> lines = run.Lines();
    const size_t title = 3;  // the empty line, the empty line and the date line come first
    ASSERT_GE(lines.size(), title + c.line - 1 + c.expected.size()) << c.name;
    for (size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_EQ(lines[title + c.line - 1 + k], c.expected[k]) << c.name << " line " << c.line + k;
    }
  }
}

// Ties go to the even neighbour: 10 / 4 = 2.5 gives 2, while 14 / 4 = 3.5 gives 4. Other quotients
// go to the nearest whole number, and a word count of 0 gives 0 whatever the bytes.
TEST(WriteFileSummary, ActualAverageWordLengthRoundsHalfToEven) {
  const struct {
    int32_t bytes;
    int16_t words;
    int32_t average;
  } cases[] = {{10, 4, 2}, {14, 4, 4}, {11, 4, 3}, {9, 4, 2}, {5, 2, 2},
               {7, 2, 4},  {12345, 3000, 4}, {0, 0, 0}, {5, 0, 0}, {1, 3, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ActualAverageWordLength(c.bytes, c.words), c.average) << c.bytes << "/" << c.words;
  }
}

// From 1,000,000 bytes on the figure no longer fits its mask: it is written
// whole after a "%", and it still gives the size of the finished file.
TEST(WriteFileSummary, ListFileSizeIsTheFinishedFilesSizeBeyondTheMask) {
  SummaryRun probe;
  probe.Summary();
  // The probe's file is far below the limit, so its figure has the normal width and this length
  // holds for every run whose figure still fits.
  const size_t summary_size = probe.file.size() - probe.before.size();  // with a 7-character figure
  // `total` is the file size a 7-character figure would give, stepped across the limit. From
  // 1,000,000 on, the "%" and seven digits need more than 7 characters, so the finished file is
  // longer than `total` and the printed number must include that growth.
  for (size_t total = 999'997; total <= 1'000'004; ++total) {
    SummaryRun run(std::string(total - summary_size, 'x'));
    run.Summary();
    // The source file's line also has "File size:", so the search runs from the end. The label is
    // 10 characters and one blank follows, which puts the figure 11 further on.
    const size_t at = run.file.rfind("File size:") + 11;
    const std::string figure = run.file.substr(at, run.file.find(" bytes", at) - at);
    // Drops blanks, commas and the "%", leaving a number that can be compared with the real size.
    std::string digits;
    for (char c : figure) {
      if (c >= '0' && c <= '9') digits += c;
    }
    EXPECT_EQ(digits, std::to_string(run.file.size())) << figure;
    EXPECT_EQ(figure[0] == '%', run.file.size() >= 1'000'000) << figure;
  }
}

}  // namespace
}  // namespace tarnwick
