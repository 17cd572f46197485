// Marks of use (/m) end to end: programs of our own where the mark of every
// occurrence is known by hand, the built binary run on them in a pipe, and
// the list's entries compared with what the rules give.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/list_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::Dos;
using testing::Lines;
using testing::EntryLines;
using testing::Put;
using testing::RunBinary;
using testing::TempDir;

// An entry line by the rules: the name, then each number as printed (a
// blank, the digits, the mark if any, a blank) in fields `width` apart from
// column 18 + width on. A number is given as its text with its mark
// ("12*").
std::string EntryLine(const std::string& name, const std::vector<std::string>& numbers, int width = 6) {
  std::string line = name;
  int column = 18;
  for (const std::string& n : numbers) {
    column += width;
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += " " + n + " ";
  }
  return line;
}

// Every form of the table once, several statements on a line, a line
// number, and a name in a string, a comment and DATA: the marks by hand.
const std::vector<std::string> kProgram = {
    "DIM Scores(10), Title$ AS STRING",                    // 1
    "%Most = 3",                                           // 2
    "DECLARE SUB Report(INTEGER)",                         // 3
    "Start:",                                              // 4
    "Total = Total + 1: Scores(Idx) = Total",              // 5
    "FOR Idx = 1 TO %Most: READ Scores(Idx): NEXT Idx",    // 6
    "IF Total THEN Title$ = \"Total = 0\" ELSE LET Idx = 2",  // 7
    "INPUT #1, Title$: LINE INPUT Reply$",                 // 8
    "INCR Total: DECR Idx: SWAP Total, Spare",             // 9
    "MID$(Title$, 1, 1) = \"X\" ' Total = 9",              // 10
    "DATA Total, Idx",                                     // 11
    "SUB Report(Count AS INTEGER) STATIC",                 // 12
    "  LOCAL Unused",                                      // 13
    "  PRINT Count, Reply$",                               // 14
    "END SUB",                                             // 15
    "FUNCTION Twice(N)",                                   // 16
    "  Twice = N * 2",                                     // 17
    "END FUNCTION",                                        // 18
    "100 CALL Report(Total): GOTO Start",                  // 19
};

TEST(Marks, EveryOccurrenceMarkedAsWorkedOutByHand) {
  TempDir dir;
  Put(dir, "prog.bas", Dos(kProgram));
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/m"});
  ASSERT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> expected = {
      EntryLine("%Most", {"2@", "6"}),
      EntryLine("Count", {"12@", "14"}),
      EntryLine("Idx", {"5", "6*", "6", "6", "7*", "9*"}),
      EntryLine("INTEGER", {"3", "12"}),  // a type, not a name, but not a reserved word either
      EntryLine("N", {"16@", "17"}),
      EntryLine("Reply$", {"8*", "14"}),
      EntryLine("Report()", {"3@", "12@", "19"}),
      EntryLine("Scores()", {"1@", "5*", "6*"}),
      EntryLine("Spare", {"9*"}),
      EntryLine("Start", {"4@", "19"}),
      EntryLine("STRING", {"1"}),
      EntryLine("Title$", {"1@", "7*", "8*", "10*"}),
      EntryLine("Total", {"5*", "5", "5", "7", "9*", "9*", "19"}),
      EntryLine("Twice", {"17*"}),
      EntryLine("Twice()", {"16@"}),
      EntryLine("Unused", {"13@"}),
  };
  EXPECT_EQ(EntryLines(dir.Get("prog.tw")), expected);

  // Without /m the same program's list has no marks and the same columns.
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "plain.tw"}).status, 0);
  const std::vector<std::string> plain = EntryLines(dir.Get("plain.tw"));
  ASSERT_EQ(plain.size(), expected.size());
  EXPECT_EQ(plain[0], EntryLine("%Most", {"2", "6"}));
  EXPECT_EQ(plain[12], EntryLine("Total", {"5", "5", "5", "7", "9", "9", "19"}));
}

// With /u the spellings merge, each occurrence keeping its own mark; the
// screen echo (/s) shows the marks as the file does.
TEST(Marks, SpellingsMergedUnderUpperCaseKeepTheirMarks) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"total = 1", "PRINT Total", "TOTAL = total + 1"}));
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/m", "/u", "/s"});
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string line = EntryLine("TOTAL", {"1*", "2", "3*", "3"});
  EXPECT_EQ(EntryLines(dir.Get("prog.tw")), std::vector<std::string>{line});
  // The screen's rows are written without their trailing blanks.
  EXPECT_NE(result.output.find(line.substr(0, line.size() - 1) + "\n"), std::string::npos) << result.output;
}

// Line numbers of four digits and a mark are seven characters: every field
// of a /m list is then seven columns wide (from 25, 32, ...), where the list
// without /m keeps its six.
TEST(Marks, FieldsWidenWhereMarkedNumbersWouldNotFit) {
  TempDir dir;
  std::string text = Dos({"Far = 1"});
  for (int i = 2; i < 1000; ++i) text += "\r\n";
  text += Dos({"Far = Far + 1", "PRINT Far"});
  Put(dir, "prog.bas", text);
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/m"}).status, 0);
  EXPECT_EQ(EntryLines(dir.Get("prog.tw")), std::vector<std::string>{EntryLine("Far", {"1*", "1000*", "1000", "1001"}, 7)});
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "plain.tw"}).status, 0);
  EXPECT_EQ(EntryLines(dir.Get("plain.tw")), std::vector<std::string>{EntryLine("Far", {"1", "1000", "1000", "1001"})});
}

// A whole program: the marks of each file's occurrences in its own group,
// files of the same name in two directories told apart; six-digit line
// numbers make every field of a /m list the widest number, its mark and a
// blank on each side: nine columns.
TEST(Marks, WholeProgramGroupsAndSixDigitFields) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"$INCLUDE \"a/util.inc\"", "$INCLUDE \"b/util.inc\"", "CALL Tally: PRINT Count"}));
  Put(dir, "a/util.inc", Dos({"DIM Count", "Count = 0"}));
  std::string big = Dos({"SUB Tally"});
  for (int i = 2; i < 100000; ++i) big += "\r\n";
  big += Dos({"INCR Count", "END SUB"});
  Put(dir, "b/util.inc", big);
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/i", "/m"});
  ASSERT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> expected = {
      EntryLine("Count", {"3"}, 9),
      EntryLine("  A\\UTIL.INC", {"1@", "2*"}, 9),
      EntryLine("  B\\UTIL.INC", {"100000*"}, 9),
      EntryLine("Tally", {"3"}, 9),
      EntryLine("  B\\UTIL.INC", {"1@"}, 9),
  };
  EXPECT_EQ(EntryLines(dir.Get("prog.tw")), expected);
  // Without /m: the fields of six-digit numbers, eight columns.
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "plain.tw", "/i"}).status, 0);
  EXPECT_EQ(EntryLines(dir.Get("plain.tw"))[2], EntryLine("  B\\UTIL.INC", {"100000"}, 8));
}

// A report row: two blanks and the name up to column 26, the file and the
// line.
std::string Row(const std::string& name, const std::string& file, int line) {
  std::string row = "  " + name;
  row.resize(25, ' ');
  return row + file + " line " + std::to_string(line);
}

// Under /d the scanner's words are the marks' words: names holding
// underscores are one word each, a line continuation is no word (the
// statement's rest on the next line is marked as a statement of its own),
// and the rows only the dialect has mark their names; alike with and
// without /i.
TEST(Marks, DialectNamesWithUnderscoresAndTheContinuation) {
  const std::vector<std::string> program = {
      "GLOBAL g_Count AS LONG",                          // 1
      "REGISTER r_Idx AS LONG",                          // 2
      "CALLBACK FUNCTION Dlg_Proc()",                    // 3
      "  g_Count = g_Count + _",                         // 4
      "    1",                                           // 5
      "END FUNCTION",                                    // 6
      "MACRO Half_Of(x) = x / 2",                        // 7
      "FOR r_Idx = 1 TO 2: INCR g_Count: NEXT r_Idx",    // 8
  };
  const std::vector<std::string> expected = {
      EntryLine("Dlg_Proc()", {"3@"}),
      EntryLine("g_Count", {"1@", "4*", "4", "8*"}),
      EntryLine("Half_Of()", {"7@"}),
      EntryLine("r_Idx", {"2@", "8*", "8"}),
      EntryLine("x", {"7@", "7"}),
  };
  for (const std::vector<std::string>& switches : {std::vector<std::string>{"/m", "/d", "/w:100"}, {"/m", "/d", "/i"}}) {
    TempDir dir;
    Put(dir, "prog.bas", Dos(program));
    std::vector<std::string> arguments = {"prog.bas"};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    const auto result = RunBinary(dir.path().string(), arguments);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string list = dir.Get("prog.tw");
    EXPECT_EQ(EntryLines(list), expected) << switches.size();
    // A CALLBACK FUNCTION is a procedure; a MACRO is declared, not defined.
    const std::vector<std::string> lines = Lines(list);
    const auto heading = std::find(lines.begin(), lines.end(), "Names on one line only:");
    ASSERT_NE(heading, lines.end());
    const std::vector<std::string> reports = {
        "Names on one line only:",
        Row("Dlg_Proc()", "PROG.BAS", 3),
        Row("Half_Of()", "PROG.BAS", 7),
        Row("x", "PROG.BAS", 7),
        "",
        "Declared, never used:",
        Row("Dlg_Proc()", "PROG.BAS", 3),
        Row("Half_Of()", "PROG.BAS", 7),
        "",
        "Procedures and labels never used:",
        Row("Dlg_Proc()", "PROG.BAS", 3),
        "\f\x1a",
    };
    EXPECT_EQ(std::vector<std::string>(heading, lines.end()), reports) << switches.size();
  }
}

// The end of the summary under /m, after the list file's size line (whose
// figure is the finished file's size): the three reports worked out by hand.
// Report() is used by CALL report(1), whatever its case; Twice and
// Twice() are one FUNCTION, whose own name assigned inside it is no use.
TEST(Marks, ReportsOfNamesUsedOnceOrNever) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({
                           "SUB Report(Item)",    // 1
                           "  PRINT Item",        // 2
                           "END SUB",             // 3
                           "CALL report(1)",      // 4
                           "FUNCTION Twice(N)",   // 5
                           "  Twice = N * 2",     // 6
                           "END FUNCTION",        // 7
                           "DIM Spare, Count",    // 8
                           "Count = Cuont + 1",   // 9
                           "Done:",               // 10
                           "Again: GOTO Again",   // 11
                           "PRINT Count",         // 12
                       }));
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/m", "/w:100"}).status, 0);
  const std::string list = dir.Get("prog.tw");
  const std::vector<std::string> lines = Lines(list);
  const auto size_line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Cross-Ref,"); });
  ASSERT_NE(size_line, lines.end());
  std::string figure = std::to_string(list.size());
  if (figure.size() > 3) figure.insert(figure.size() - 3, ",");
  EXPECT_NE(size_line->find(figure + " bytes"), std::string::npos) << *size_line;
  const std::vector<std::string> expected = {
      "",
      "Names on one line only:",
      Row("Again", "PROG.BAS", 11),
      Row("Cuont", "PROG.BAS", 9),
      Row("Done", "PROG.BAS", 10),
      Row("Spare", "PROG.BAS", 8),
      "",
      "Declared, never used:",
      Row("Done", "PROG.BAS", 10),
      Row("Spare", "PROG.BAS", 8),
      "",
      "Procedures and labels never used:",
      Row("Done", "PROG.BAS", 10),
      Row("Twice", "PROG.BAS", 5),
      "\f\x1a",
  };
  EXPECT_EQ(std::vector<std::string>(size_line + 1, lines.end()), expected);
}

// Under /i the reports cover the whole program, each row with the file as
// the list names it; with no name to report a report says so.
TEST(Marks, WholeProgramReportsNameTheFiles) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"$INCLUDE \"a/util.inc\"", "$INCLUDE \"b/util.inc\"", "CALL Tally", "PRINT Count"}));
  Put(dir, "a/util.inc", Dos({"Count = 0"}));
  Put(dir, "b/util.inc", Dos({"SUB Tally", "INCR Count: Lonely = 1", "END SUB"}));
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/i", "/m"}).status, 0);
  const std::vector<std::string> lines = Lines(dir.Get("prog.tw"));
  const auto heading = std::find(lines.begin(), lines.end(), "Names on one line only:");
  ASSERT_NE(heading, lines.end());
  const std::vector<std::string> expected = {
      "Names on one line only:",
      Row("Lonely", "B\\UTIL.INC", 2),
      "",
      "Declared, never used:",
      "  None.",
      "",
      "Procedures and labels never used:",
      "  None.",  // Tally is called in the main file
      "\f\x1a",
  };
  EXPECT_EQ(std::vector<std::string>(heading, lines.end()), expected);
}

// A full table of 32,767 words, each a name on one line of its own: every
// one of them is a row of the first report.
TEST(Marks, AFullTableIsReportedWhole) {
  TempDir dir;
  std::string text;
  for (int i = 1; i <= 32767; ++i) text += "N" + std::to_string(i) + "\r\n";
  Put(dir, "prog.bas", text);
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/m", "/w:32767"});
  ASSERT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> lines = Lines(dir.Get("prog.tw"));
  const auto heading = std::find(lines.begin(), lines.end(), "Names on one line only:");
  ASSERT_NE(heading, lines.end());
  const auto blank = std::find(heading, lines.end(), "");
  EXPECT_EQ(blank - heading - 1, 32767);
  EXPECT_EQ(*(heading + 1), Row("N1", "PROG.BAS", 1));
  ASSERT_NE(blank + 2, lines.end());
  EXPECT_EQ(*(blank + 1), "Declared, never used:");
  EXPECT_EQ(*(blank + 2), "  None.");
}

}  // namespace
}  // namespace tarnwick
