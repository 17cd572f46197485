// Whole programs (/i) end to end: small projects of our own written into a
// scratch directory, the built binary run on them in a pipe, and the list
// compared with what the rules give by hand, and with what runs without /i
// on each file alone list for that file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/list_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::Dos;
using testing::EntryLine;
using testing::Lines;
using testing::EntryLines;
using testing::Put;
using testing::RunBinary;
using testing::TempDir;
using namespace std::string_literals;

std::string Summary(const std::string& list) { return list.substr(list.find('\f')); }

// A row of the table of files read: the name from column 3 up to column 18,
// the lines in ten columns, a blank, the bytes in twelve, two blanks and the
// rest (no figure here needs a thousands comma).
std::string TableRow(const std::string& name, int lines, int bytes, const std::string& rest) {
  std::string row = "  " + name;
  row.resize(17, ' ');
  const std::string l = std::to_string(lines), b = std::to_string(bytes);
  return row + std::string(10 - l.size(), ' ') + l + " " + std::string(12 - b.size(), ' ') + b + "  " + rest + "\r\n";
}

// The project of the hand-worked list: three levels of includes below the
// main file, in each of the three forms, one of them in another directory
// and written in another case.
void PutNestedProject(const TempDir& dir) {
  Put(dir, "prog.bas", Dos({"Total& = 0", "$INCLUDE \"util.inc\"", "Total& = Total& + Rate!", "PRINT Total&"}));
  Put(dir, "util.inc", Dos({"Rate! = 1.5", "#INCLUDE ONCE \"DEEP\\Second.INC\"", "Total& = Rate!"}));
  Put(dir, "deep/second.inc", Dos({"'$INCLUDE: 'third.bi'", "Rate! = Rate! * 2"}));
  Put(dir, "deep/third.bi", Dos({"OnlyThird = 1"}));
}

TEST(WholeProgram, NestedIncludesListedByFileAsWorkedOutByHand) {
  TempDir dir;
  PutNestedProject(dir);
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> expected = {
      EntryLine("INCLUDE", {}),     EntryLine("  UTIL.INC", {2}),
      EntryLine("ONCE", {}),        EntryLine("  UTIL.INC", {2}),
      EntryLine("OnlyThird", {}),   EntryLine("  THIRD.BI", {1}),
      EntryLine("Rate!", {3}),      EntryLine("  UTIL.INC", {1, 3}),
      EntryLine("  SECOND.INC", {2, 2}),
      EntryLine("Total&", {1, 3, 3, 4}), EntryLine("  UTIL.INC", {3}),
  };
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(EntryLines(list), expected);
  // The counts cover the whole program, and the table names every file.
  const std::string summary = Summary(list);
  EXPECT_NE(summary.find("Read:      10 lines from source file PROG.BAS + 3 INClude files"), std::string::npos);
  EXPECT_NE(summary.find("Found:     15 non-comment words."), std::string::npos) << summary;
  EXPECT_NE(summary.find(TableRow("PROG.BAS", 4, 72, "prog.bas, the main file") +
                         TableRow("UTIL.INC", 3, 62, "util.inc, PROG.BAS line 2") +
                         TableRow("SECOND.INC", 2, 42, "deep/second.inc, UTIL.INC line 2") +
                         TableRow("THIRD.BI", 1, 15, "deep/third.bi, SECOND.INC line 1")),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("Program,   4 files,"), std::string::npos);
  // The screen names the main file and the INClude files read.
  EXPECT_NE(result.output.find("Read:      10 lines from source file PROG.BAS + 3 INClude files"), std::string::npos);
}

// The lines of one file's references in a list: for a single-file list the
// entry's own lines, for a whole-program list that file's group (the name's
// own line for the main file), each line from column 19 on, where the
// fields are (names here are shorter than 18 characters).
using References = std::map<std::string, std::vector<std::string>>;

References ReferencesOf(const std::vector<std::string>& lines, const std::string& group) {
  References refs;
  std::string word;
  std::string current;  // the group being read: "" for the name's own line
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line[0] != ' ') {
      word = line.substr(0, line.find(' '));
      current.clear();
    } else if (line.size() > 2 && line[2] != ' ') {
      current = line.substr(2, line.find(' ', 2) - 2);
    }
    if (current != group) continue;
    const std::string fields = line.size() > 18 ? line.substr(18) : std::string();
    if (line[0] != ' ' && fields.empty()) continue;  // no numbers in this file
    refs[word].push_back(fields);
  }
  return refs;
}

TEST(WholeProgram, EachFilesGroupIsWhatARunOnThatFileAloneLists) {
  TempDir dir;
  // Names in the main file only, in one include only and in several; one
  // with enough references to wrap, and line numbers of five digits.
  std::vector<std::string> main = {"$INCLUDE \"a.inc\"", "Shared = MainOnly + 1", "#INCLUDE \"sub\\b.inc\""};
  for (int i = 0; i < 30; ++i) main.push_back("Shared = Shared + Many(" + std::to_string(i) + ")");
  std::vector<std::string> a = {"Shared = 2", "AOnly = Shared"};
  for (int i = 0; i < 12000; ++i) a.push_back(i % 1000 == 0 ? "Many(1) = AOnly" : "");
  a.push_back("Shared = AOnly + Many(2)");
  std::vector<std::string> b = {"BOnly = Shared: Many(3) = BOnly", "'$INCLUDE: 'a.inc'"};
  Put(dir, "prog.bas", Dos(main));
  Put(dir, "a.inc", Dos(a));
  Put(dir, "sub/b.inc", Dos(b));
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "whole.lst", "/i"}).status, 0);
  const std::vector<std::string> whole = EntryLines(dir.Get("whole.lst"));

  const struct {
    std::string file, list, group;
  } files[] = {{"prog.bas", "prog.tw", ""}, {"a.inc", "a.tw", "A.INC"}, {"sub\\b.inc", "sub/b.tw", "B.INC"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    ASSERT_EQ(RunBinary(dir.path().string(), {f.file}).status, 0);
    const References alone = ReferencesOf(EntryLines(dir.Get(f.list)), "");
    const References grouped = ReferencesOf(whole, f.group);
    EXPECT_FALSE(alone.empty());
    EXPECT_EQ(grouped, alone);
  }
  // "a.inc" again from b.inc is recorded, not read again.
  EXPECT_NE(Summary(dir.Get("whole.lst")).find("Included again, not read again:\r\n  A.INC, included at B.INC line 2\r\n"),
            std::string::npos);
}

TEST(WholeProgram, EachFileReadOnceCyclesRecorded) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"$INCLUDE \"a.inc\"", "$INCLUDE \"./A.INC\"", "Main = 1"}));
  Put(dir, "a.inc", Dos({"InA = 1", "$INCLUDE \"b.inc\""}));
  Put(dir, "b.inc", Dos({"InB = 1", "#INCLUDE ONCE \"a.inc\"", "$INCLUDE \"prog.bas\""}));
  const auto result = RunBinary(dir.path().string(), {"prog", "/i"});
  EXPECT_EQ(result.status, 0);
  const std::string list = dir.Get("prog.tw");
  const std::vector<std::string> lines = EntryLines(list);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), EntryLine("  A.INC", {1})), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), EntryLine("  B.INC", {1})), 1);
  EXPECT_NE(Summary(list).find("Included again, not read again:\r\n"
                               "  A.INC, included at B.INC line 2 (a cycle)\r\n"
                               "  PROG.BAS, included at B.INC line 3 (a cycle)\r\n"
                               "  A.INC, included at PROG.BAS line 2\r\n"),
            std::string::npos)
      << Summary(list);
}

TEST(WholeProgram, IncludesInAStringOrAfterAStatementAreNotFollowed) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"PRINT \"$INCLUDE \"\"x.inc\"\"\"", "X = 1: $INCLUDE \"x.inc\"", "Y = 2 ' $INCLUDE: 'x.inc'"}));
  Put(dir, "x.inc", Dos({"NeverRead = 1"}));
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/i"}).status, 0);
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(list.find("NeverRead"), std::string::npos);
  EXPECT_NE(list.find("Program,   1 files,"), std::string::npos);
}

// A line longer than 255 bytes goes on in pieces that count as lines of
// their own; one that starts inside a comment or a string is no include.
// An include at the start of a long line is one.
TEST(WholeProgram, APieceOfALongLineIsNoInclude) {
  TempDir dir;
  const std::string comment = "' " + std::string(253, '-');  // 255 bytes
  const std::string print = "PRINT \"" + std::string(248, '.');  // 255 bytes
  ASSERT_EQ(comment.size(), 255u);
  ASSERT_EQ(print.size(), 255u);
  Put(dir, "prog.bas",
      Dos({comment + "$INCLUDE \"s.inc\"", print + "$INCLUDE \"t.inc\"\"",
           comment + "$INCLUDE \"s.inc\" ' " + std::string(300, '-'), "$INCLUDE \"c.inc\" ' " + std::string(300, '-'),
           "Main = 1"}));
  Put(dir, "s.inc", Dos({"InComment = 1"}));
  Put(dir, "t.inc", Dos({"InString = 1"}));
  Put(dir, "c.inc", Dos({"InControl = 1"}));
  // The same in an INClude file, read the same way.
  Put(dir, "nested.bas", Dos({"$INCLUDE \"inner.inc\""}));
  Put(dir, "inner.inc", Dos({comment + "$INCLUDE \"s.inc\"", print + "$INCLUDE \"t.inc\"\"", "$INCLUDE \"c.inc\""}));
  for (const std::string main : {"prog", "nested"}) {
    SCOPED_TRACE(main);
    const auto result = RunBinary(dir.path().string(), {main, "/i"});
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string list = dir.Get(main + ".tw");
    EXPECT_EQ(list.find("InComment"), std::string::npos);
    EXPECT_EQ(list.find("InString"), std::string::npos);
    const std::vector<std::string> lines = EntryLines(list);
    EXPECT_NE(std::find(lines.begin(), lines.end(), EntryLine("  C.INC", {1})), lines.end()) << list;
  }
  // The main file's lines: 2 + 2 + 3 + 2 pieces, then Main = 1 on line 10.
  const std::vector<std::string> lines = EntryLines(dir.Get("prog.tw"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), EntryLine("Main", {10})), lines.end());
  EXPECT_NE(Summary(dir.Get("prog.tw")).find("Program,   2 files,"), std::string::npos);
}

TEST(WholeProgram, FilesNotReadAreNamedAndGiveTheirOwnExitStatus) {
  TempDir dir;
  Put(dir, "prog.bas",
      Dos({"$INCLUDE \"gone.inc\"", "$INCLUDE \"adir\"", "$INCLUDE \"pipe.inc\"", "$INCLUDE \"prog.tw\"",
           "$INCLUDE \"c:\\pb\\x.inc\"", "Here = 1"}));
  std::filesystem::create_directory(dir.path() / "adir");
  ASSERT_EQ(::mkfifo(dir.File("pipe.inc").c_str(), 0600), 0);
  // The list of an earlier run, which stays until the new one is written.
  Put(dir, "prog.tw", "");
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(result.status, 3);
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(EntryLines(list), (std::vector<std::string>{EntryLine("Here", {6})}));
  EXPECT_NE(Summary(list).find("Files not read:\r\n"
                               "  \"gone.inc\": not found, included at PROG.BAS line 1\r\n"
                               "  \"adir\": a directory, included at PROG.BAS line 2\r\n"
                               "    It is a directory.\r\n"
                               "  \"pipe.inc\": not a regular file, included at PROG.BAS line 3\r\n"
                               "    It is not a file on disk.\r\n"
                               "  \"prog.tw\": the list file, included at PROG.BAS line 4\r\n"
                               "  \"c:\\pb\\x.inc\": not found: no drive letters here, included at PROG.BAS line 5\r\n"),
            std::string::npos)
      << Summary(list);
  // The screen has two rows for them: the first, and the count of the
  // other four (the second would take two rows, with its reason).
  EXPECT_NE(result.output.find("Elapsed: 00:00:00\n"
                               "Not read: \"gone.inc\" not found, PROG.BAS line 1\n"
                               "Not read:  4 more, named in the summary report of the list\n"
                               "\n"
                               "Compared:"),
            std::string::npos)
      << result.output;
  EXPECT_TRUE(result.output.starts_with("               Tarnwick Cross-Reference List for PROG.BAS\n")) << result.output;
}

// A NUL byte inside the quotes: the name is not found, though a file
// named by the bytes before it is there, and that file is read once, when
// it is named as it is.
TEST(WholeProgram, ANameWithANulByteIsNotFound) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"$INCLUDE \"a\0b\""s, "$INCLUDE \"a\"", "Main = 1"}));
  Put(dir, "a", Dos({"InA = 1"}));
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(result.status, 3) << result.output;
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(EntryLines(list),
            (std::vector<std::string>{EntryLine("InA", {}), EntryLine("  A", {1}), EntryLine("Main", {3})}));
  EXPECT_NE(Summary(list).find("Files not read:\r\n"
                               "  \"a\0b\": not found, included at PROG.BAS line 1\r\n"s),
            std::string::npos)
      << Summary(list);
  EXPECT_EQ(Summary(list).find("Included again"), std::string::npos) << Summary(list);
}

// An include whose read the system refuses (the memory of the process
// itself, from its unmapped first page) is that file's failure, not the
// run's: it is named as not read, and the rest of the program is listed.
TEST(WholeProgram, AnIncludeWhoseReadFailsIsAFileNotRead) {
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem here";
  TempDir dir;
  Put(dir, "prog.bas", Dos({"Before = 1", "$INCLUDE \"/proc/self/mem\"", "After = 2"}));
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(result.status, 3) << result.output << result.errors;
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(EntryLines(list), (std::vector<std::string>{EntryLine("After", {3}), EntryLine("Before", {1})}));
  EXPECT_NE(Summary(list).find("Files not read:\r\n"
                               "  \"/proc/self/mem\": cannot be read: Device I/O error, included at PROG.BAS line 2\r\n"),
            std::string::npos)
      << Summary(list);
  EXPECT_NE(Summary(list).find("Program,   1 files,"), std::string::npos);
  EXPECT_NE(result.output.find("Not read: \"/proc/self/mem\" cannot be read: Device I/O error, PROG.BAS line 2"),
            std::string::npos)
      << result.output;
}

// A file of the system's shows a size of 0 whatever it holds: read up to
// that size, it adds nothing (the environment's names are not listed), and
// it is named as cut off, on the screen while there is a row for it.
TEST(WholeProgram, AFileLongerThanItsSizeWhenOpenedIsCutOffThere) {
  if (!std::filesystem::exists("/proc/self/environ")) GTEST_SKIP() << "no /proc/self/environ here";
  TempDir dir;
  Put(dir, "prog.bas", Dos({"Before = 1", "$INCLUDE \"/proc/self/environ\"", "$INCLUDE \"gone.inc\""}));
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(result.status, 3) << result.output << result.errors;  // gone.inc, not the file cut off
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(EntryLines(list), (std::vector<std::string>{EntryLine("Before", {1})}));
  EXPECT_NE(Summary(list).find(TableRow("PROG.BAS", 3, 64, "prog.bas, the main file") +
                               TableRow("ENVIRON", 0, 0, "/proc/self/environ, PROG.BAS line 2") + "\r\n" +
                               "Cut off at their size when opened, longer by then:\r\n"
                               "  ENVIRON, 0 bytes read\r\n"),
            std::string::npos)
      << Summary(list);
  // The screen's rows: the title still on the first, the line for the
  // file cut off after the one not read.
  EXPECT_EQ(result.output.rfind("               Tarnwick Cross-Reference List for PROG.BAS", 0), 0u) << result.output;
  EXPECT_NE(result.output.find("Not read: \"gone.inc\" not found, PROG.BAS line 3\n"
                               "Cut off:  ENVIRON at its size when opened, longer by then\n"),
            std::string::npos)
      << result.output;

  // With two files not read the screen has no row left for it; the list
  // still names it.
  Put(dir, "prog.bas",
      Dos({"Before = 1", "$INCLUDE \"/proc/self/environ\"", "$INCLUDE \"gone.inc\"", "$INCLUDE \"gone2.inc\""}));
  const auto crowded = RunBinary(dir.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(crowded.status, 3);
  EXPECT_EQ(crowded.output.find("Cut off:"), std::string::npos) << crowded.output;
  EXPECT_EQ(crowded.output.rfind("               Tarnwick Cross-Reference List for PROG.BAS", 0), 0u) << crowded.output;
  EXPECT_NE(Summary(dir.Get("prog.tw")).find("Cut off at their size when opened, longer by then:\r\n"
                                             "  ENVIRON, 0 bytes read\r\n"),
            std::string::npos);
}

// The kernel's message log never ends, and its size shows as 0: it is not
// waited for. (Reading it takes what it gives: at most one byte of it is
// read here.)
TEST(WholeProgram, AnIncludeThatNeverEndsIsNotWaitedFor) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may read /proc/kmsg";
  const int probe = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK);
  if (probe < 0) GTEST_SKIP() << "/proc/kmsg cannot be opened here";
  ::close(probe);
  TempDir dir;
  Put(dir, "prog.bas", Dos({"$INCLUDE \"/proc/kmsg\"", "After = 2"}));
  const auto result = testing::RunCommand(
      dir.path().string(), {"/bin/sh", "-c", std::string("exec timeout 60 ") + testing::kUserBinary + " prog.bas /i"});
  EXPECT_EQ(result.status, 0) << result.output << result.errors;
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(EntryLines(list), (std::vector<std::string>{EntryLine("After", {2})}));
  EXPECT_NE(Summary(list).find(TableRow("KMSG", 0, 0, "/proc/kmsg, PROG.BAS line 1")), std::string::npos)
      << Summary(list);
}

TEST(WholeProgram, CaseAndPaddingBackslashesAndSearchDirectories) {
  TempDir dir;
  Put(dir, "src/prog.bas",
      Dos({"$INCLUDE \"PBPRN   .INC\"", "$INCLUDE \"..\\Common\\Shared.inc\"", "$INCLUDE \"FromLib.inc\"",
           "$INCLUDE \"second.inc\""}));
  Put(dir, "src/pbprn.inc", Dos({"InPrn = 1"}));
  Put(dir, "common/shared.inc", Dos({"InShared = 1"}));
  Put(dir, "lib1/fromlib.inc", Dos({"InLib = 1"}));
  Put(dir, "lib2/second.inc", Dos({"InSecond = 1"}));
  const auto result = RunBinary(dir.path().string(), {"src\\prog.bas", "/i:lib1;lib2"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> lines = EntryLines(dir.Get("src/prog.tw"));
  const std::vector<std::string> expected = {
      EntryLine("InLib", {}),    EntryLine("  FROMLIB.INC", {1}), EntryLine("InPrn", {}),
      EntryLine("  PBPRN.INC", {1}), EntryLine("InSecond", {}),   EntryLine("  SECOND.INC", {1}),
      EntryLine("InShared", {}), EntryLine("  SHARED.INC", {1}),
  };
  EXPECT_EQ(lines, expected);
}

// /i: directories written with slashes, as a shell completes them; one
// matched without regard to case (POSIX); one that is not there is a
// warning on the screen and in the summary, and the run ends normally.
TEST(WholeProgram, SearchDirectoriesWithSlashesCaseAndAWarning) {
  TempDir dir;
  Put(dir, "src/prog/main.bas", Dos({"$INCLUDE \"x.inc\"", "$INCLUDE \"y.inc\""}));
  Put(dir, "lib/x.inc", Dos({"InLib = 1"}));
  Put(dir, "pbwin/WinAPI/y.inc", Dos({"InWinApi = 1"}));
  const std::string root = dir.path().string();
  // A slash after a directory joins, so the /p stands apart.
  const auto result = RunBinary(root + "/src/prog", {"main.bas", "/i:../../LIB", "/i:../../pbwin/WinAPI", "/p",
                                                     "/i:../../nodir;" + root + "/pbwin/winapi"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string list = dir.Get("src/prog/main.tw");
  std::vector<std::string> entries = EntryLines(list);
  // Under the page's heading lines (/p).
  entries.erase(entries.begin(), std::find(entries.begin(), entries.end(), "InLib"));
  EXPECT_EQ(entries, (std::vector<std::string>{EntryLine("InLib", {}), EntryLine("  X.INC", {1}),
                                               EntryLine("InWinApi", {}), EntryLine("  Y.INC", {1})}));
  EXPECT_NE(list.find("Page   1"), std::string::npos) << "the /p after the directory";
  // The directory written in another case is found; ../../nodir is not.
  EXPECT_NE(Summary(list).find("/i: directories not found:\r\n  \"../../nodir\"\r\n\r\n"), std::string::npos)
      << Summary(list);
  EXPECT_EQ(Summary(list).find("winapi\""), std::string::npos) << Summary(list);
  EXPECT_NE(result.output.find("\nWarning:  /i: directory \"../../nodir\" not found\n"), std::string::npos)
      << result.output;
}

TEST(WholeProgram, UpperCaseMergesSpellingsAcrossFiles) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"total = 1", "$INCLUDE \"a.inc\""}));
  Put(dir, "a.inc", Dos({"Total = TOTAL"}));
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/i", "/u"}).status, 0);
  EXPECT_EQ(EntryLines(dir.Get("prog.tw")),
            (std::vector<std::string>{EntryLine("TOTAL", {1}), EntryLine("  A.INC", {1, 1})}));
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/i"}).status, 0);
  EXPECT_EQ(EntryLines(dir.Get("prog.tw")),
            (std::vector<std::string>{EntryLine("total", {1}), EntryLine("Total", {}), EntryLine("  A.INC", {1}),
                                      EntryLine("TOTAL", {}), EntryLine("  A.INC", {1})}));
}

TEST(WholeProgram, APageThatStartsInsideAGroupNamesTheWordAndTheFile) {
  // The main file's line 1 and each line of the include twice: 100 or 250
  // lines of numbers, the first page holding 53 of them and each later one
  // 56 (its top has no column titles: the entry is the list's last).
  const struct {
    int include_lines;
    int continued;  // pages the group continues on
  } cases[] = {{400, 1}, {1000, 4}};
  for (const auto& c : cases) {
    TempDir dir;
    Put(dir, "prog.bas", Dos({"Zed = 1", "$INCLUDE \"inc.inc\""}));
    std::vector<std::string> inc;
    for (int i = 0; i < c.include_lines; ++i) inc.push_back("Zed = Zed + 1");
    Put(dir, "inc.inc", Dos(inc));
    ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/i", "/p"}).status, 0);
    const std::string list = dir.Get("prog.tw");
    const std::vector<std::string> lines = Lines(list);
    // Every page of the list but the first and the summary's continues the
    // group: its top, then the name and the file, each with one "(cont'd)".
    int continued = 0;
    std::vector<int> numbers;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("Zed(cont'd)", 0) == 0) {
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i], "Zed(cont'd)");
        EXPECT_EQ(lines[i + 1].rfind("  INC.INC(cont'd)    ", 0), 0u) << lines[i + 1];
        ++continued;
      }
      if (lines[i].find("Summary Report") != std::string::npos) break;
      if (lines[i].size() > 18 && (lines[i].rfind("  INC.INC", 0) == 0 || lines[i].rfind("      ", 0) == 0)) {
        std::istringstream fields(lines[i].substr(18));
        for (int n; fields >> n;) numbers.push_back(n);
      }
    }
    EXPECT_EQ(continued, c.continued) << c.include_lines;
    // Nothing lost or repeated over the breaks: each line twice, in order.
    ASSERT_EQ(numbers.size(), static_cast<size_t>(2 * c.include_lines));
    for (size_t k = 0; k < numbers.size(); ++k) EXPECT_EQ(numbers[k], static_cast<int>(k / 2 + 1));
  }
}

// The group's 425 numbers: 424 fill the page's 53 lines after the name's,
// and the last, line 213, is left alone for the next page, where it stands
// at its field without a label, as in the list of a single file.
TEST(WholeProgram, TheLastNumberLeftAloneOnAPageHasNoLabel) {
  TempDir dir;
  Put(dir, "prog.bas", Dos({"Zed = 1", "$INCLUDE \"inc.inc\""}));
  std::vector<std::string> inc(212, "Zed = Zed + 1");
  inc.push_back("Zed = 1");
  Put(dir, "inc.inc", Dos(inc));
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas", "/i", "/p"}).status, 0);
  const std::string list = dir.Get("prog.tw");
  EXPECT_EQ(list.find("(cont'd)"), std::string::npos);
  // Page 2's top: the form feed line, an empty line, the title and the
  // version line; then the number.
  const std::vector<std::string> lines = Lines(list.substr(list.find('\f')));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3].rfind("ver. ", 0), 0u);
  EXPECT_EQ(lines[4], std::string(23, ' ') + " 213 ");
  // Page 1: its top of seven lines, the name's line, then the group's
  // lines, the 53rd ending with line 212.
  const std::vector<std::string> page1 = Lines(list.substr(0, list.find('\f')));
  ASSERT_EQ(page1.size(), 61u);
  EXPECT_EQ(page1[7], EntryLine("Zed", {1}));
  EXPECT_EQ(page1[8], EntryLine("  INC.INC", {1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(page1[60], EntryLine("", {209, 209, 210, 210, 211, 211, 212, 212}));
}

TEST(WholeProgram, NoCeilingsForWordsLinesAndLineNumbers) {
  TempDir dir;
  // 40,002 lines and 120,000 words in all; one file of 100,001 lines whose
  // last line number has six digits.
  std::string a, b, big;
  for (int i = 0; i < 20000; ++i) a += "A" + std::to_string(i % 500) + " = B + C\r\n";
  for (int i = 0; i < 20000; ++i) b += "B = C + D" + std::to_string(i % 7) + "\r\n";
  big = "Far = 1\r\n";
  for (int i = 0; i < 99999; ++i) big += "\r\n";
  big += "Far = 2\r\n";
  Put(dir, "prog.bas", Dos({"$INCLUDE \"a.inc\"", "$INCLUDE \"b.inc\"", "$INCLUDE \"big.inc\""}));
  Put(dir, "a.inc", a);
  Put(dir, "b.inc", b);
  Put(dir, "big.inc", big);
  const auto result = RunBinary(dir.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string list = dir.Get("prog.tw");
  EXPECT_NE(Summary(list).find("Read:      140004 lines from source file PROG.BAS + 3 INClude files"),
            std::string::npos);
  EXPECT_NE(Summary(list).find("Found:     120005 non-comment words."), std::string::npos);
  EXPECT_NE(Summary(list).find("Actual Word Array Dim.: 120,005 wds"), std::string::npos);
  EXPECT_FALSE(std::regex_search(list, std::regex("%[0-9]")));  // no figure marked as too wide
  // Six digits widen every field to eight columns: 26, 34, ...
  const std::vector<std::string> lines = EntryLines(list);
  const std::string far_group = std::string("  BIG.INC") + std::string(16, ' ') + " 1 " + std::string(5, ' ') + " 100001 ";
  EXPECT_NE(std::find(lines.begin(), lines.end(), far_group), lines.end());
  // B occurs only in the includes, 20,000 times in each: its own line is
  // bare, and its groups have six numbers a line in the fields of eight
  // columns from 26 to 66.
  const auto b_line = std::find(lines.begin(), lines.end(), "B");
  ASSERT_NE(b_line, lines.end());
  ASSERT_NE(b_line + 1, lines.end());
  std::string a_group = "  A.INC" + std::string(18, ' ');
  for (int n = 1; n <= 6; ++n) a_group += " " + std::to_string(n) + " " + (n < 6 ? std::string(5, ' ') : "");
  EXPECT_EQ(*(b_line + 1), a_group);
}

TEST(WholeProgram, RunningOutOfMemoryLeavesNoHalfWrittenList) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized build cannot run within a small address space";
#endif
  TempDir dir;
  std::string big;
  for (int i = 0; i < 400000; ++i) big += "Name" + std::to_string(i) + " = Other" + std::to_string(i) + "\r\n";
  Put(dir, "prog.bas", Dos({"$INCLUDE \"big.inc\""}));
  Put(dir, "big.inc", big);
  const std::string old_list = "\r\n12-19-2026   Tarnwick Cross-Reference List  10:00:00\r\nOld   1\r\n";
  Put(dir, "prog.tw", old_list);
  const auto result = testing::RunCommand(dir.path().string(),
                                          {"/bin/sh", "-c", std::string("ulimit -v 40000; exec ") + testing::kUserBinary + " prog.bas /i"});
  // A failure report: on standard error, as the output is not a terminal.
  EXPECT_EQ(result.status, 1) << result.errors;
  EXPECT_NE(result.errors.find("Out of memory"), std::string::npos) << result.errors;
  EXPECT_EQ(result.output, "");
  // The old list stays as it was, and no temporary file is left.
  EXPECT_EQ(dir.Get("prog.tw"), old_list);
  EXPECT_FALSE(dir.Exists("prog.tw.new"));
}

TEST(WholeProgram, WithoutTheSwitchAnIncludeIsAnOrdinaryLine) {
  TempDir dir;
  PutNestedProject(dir);
  ASSERT_EQ(RunBinary(dir.path().string(), {"prog.bas"}).status, 0);
  EXPECT_EQ(EntryLines(dir.Get("prog.tw")),
            (std::vector<std::string>{EntryLine("Rate!", {3}), EntryLine("Total&", {1, 3, 3, 4})}));
}

TEST(WholeProgram, HelpNamesTheSwitchTheBareUsageScreenDoesNot) {
  TempDir dir;
  const auto help = RunBinary(dir.path().string(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("/i   Read the INClude files too"), std::string::npos);
  EXPECT_NE(help.output.find("[/w:n][/i]"), std::string::npos);
  const auto bare = RunBinary(dir.path().string(), {});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.output.find("/i"), std::string::npos);
}

// The Windows build under Wine, in a pipe, on the same small project: the
// same exit status and the same entries.
TEST(WholeProgram, TheWindowsBuildListsTheSameProject) {
  const testing::Wine& wine = testing::Wine::Get();
  if (!wine.missing().empty()) GTEST_SKIP() << "tarnwick.exe cannot run under Wine: " << wine.missing();
  TempDir posix, windows;
  PutNestedProject(posix);
  PutNestedProject(windows);
  const auto p = RunBinary(posix.path().string(), {"prog.bas", "/i"});
  const auto w = wine.Run(windows.path().string(), {"prog.bas", "/i"});
  EXPECT_EQ(w.status, p.status) << w.output;
  EXPECT_EQ(EntryLines(windows.Get("prog.tw")), EntryLines(posix.Get("prog.tw")));
  EXPECT_NE(Summary(windows.Get("prog.tw")).find("DEEP\\Second.INC, UTIL.INC line 2"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
