// The rules of the whole program's collection: the names the list shows
// for its files, and the reading of an include that cannot be read to its
// end: one with more lines than a file may have is left out whole (here
// with a small line limit, which stands for the 2,147,483,647 lines a file
// may have), and one that grows while it is read is read up to its size
// when it was opened.
#include "words/program_collect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "words/program.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::WordsFixture;

std::string Dos(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Collects the program of main.bas in the fixture's directory.
void Collect(WordsFixture& bench, int64_t line_limit) {
  RunState& rs = bench.rs;
  rs.SourceFileName = "main.bas";
  rs.ListFileName = "main.tw";
  ASSERT_TRUE(rs.files().OpenInput(kSourceFile, "main.bas"));
  rs.SourceSize = static_cast<float>(rs.files().Length(kSourceFile));
  CollectProgramUpTo(rs, line_limit);
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// The occurrences in reading order, as "file:line:word".
std::vector<std::string> Taken(const WholeProgram& p) {
  std::vector<std::string> taken;
  const auto& starts = p.segment_starts;
  for (size_t k = 0; k < starts.size(); ++k) {
    const size_t end = k + 1 < starts.size() ? starts[k + 1].second : p.occurrences.size();
    for (size_t i = starts[k].second; i < end; ++i) {
      const Occurrence& o = p.occurrences[i];
      const std::string_view text = p.words.Text(o.word);
      taken.push_back(BaseName(p.files[starts[k].first].path) + ":" + std::to_string(o.line) + ":" +
                      std::string(text));
    }
  }
  return taken;
}

struct FileRead {
  std::string name;
  int64_t lines;
  size_t from_file;
  int64_t from_line;
  bool operator==(const FileRead&) const = default;
};

std::vector<FileRead> FilesRead(const WholeProgram& p) {
  std::vector<FileRead> files;
  for (const ProgramFile& f : p.files) files.push_back({BaseName(f.path), f.lines, f.from_file, f.from_line});
  return files;
}

std::vector<std::string> NotRead(const WholeProgram& p) {
  std::vector<std::string> not_read;
  for (const IncludeNotRead& n : p.not_read) {
    not_read.push_back(n.written + ": " + n.reason + " at " + std::to_string(n.from_file) + ":" +
                       std::to_string(n.from_line));
  }
  return not_read;
}

const std::vector<std::string> kMain = {"Main1 = 1", "$INCLUDE \"big.inc\"", "$INCLUDE \"kept.inc\"", "Main2 = 2"};

// big.inc has five lines; before its fifth it has read kept.inc, met a
// missing include and a cycle. The main file includes kept.inc after it.
void PutProgram(WordsFixture& bench, bool with_big, const std::vector<std::string>& main = kMain) {
  bench.dir.Put("main.bas", Dos(main));
  bench.dir.Put("kept.inc", Dos({"InKept = 1"}));
  if (with_big) {
    bench.dir.Put("big.inc", Dos({"$INCLUDE \"kept.inc\"", "OnlyBig = 1", "$INCLUDE \"gone.inc\"",
                                  "$INCLUDE \"main.bas\"", "Line5 = 5"}));
  }
}

TEST(ProgramCollect, AnIncludeOfAsManyLinesAsAFileMayHaveIsReadWhole) {
  WordsFixture bench;
  PutProgram(bench, true);
  Collect(bench, 5);
  const WholeProgram& p = *bench.rs.Program;
  EXPECT_EQ(FilesRead(p), (std::vector<FileRead>{{"main.bas", 4, 0, 0}, {"big.inc", 5, 0, 2}, {"kept.inc", 1, 1, 1}}));
  EXPECT_EQ(NotRead(p), (std::vector<std::string>{"gone.inc: not found at 1:3"}));
  ASSERT_EQ(p.repeated.size(), 2u);
  EXPECT_TRUE(p.repeated[0].cycle);  // main.bas from big.inc line 4
  EXPECT_FALSE(p.repeated[1].cycle);  // kept.inc again from main.bas line 3
  EXPECT_EQ(Taken(p), (std::vector<std::string>{"main.bas:1:Main1", "kept.inc:1:InKept", "big.inc:2:OnlyBig",
                                                "big.inc:5:Line5", "main.bas:4:Main2"}));
}

// One line more than a file may have: big.inc is not read, and nothing of
// it stays, neither its own words nor what it included, read or not; the
// main file's later include of kept.inc then reads it. Included after a
// line of words, and as the first line (where the main file's piece of
// occurrences before it is empty).
TEST(ProgramCollect, AnIncludeOfMoreLinesIsLeftOutWhole) {
  const struct {
    std::vector<std::string> main;
    int64_t include_line;
    std::vector<std::string> taken;
  } cases[] = {
      {kMain, 2, {"main.bas:1:Main1", "kept.inc:1:InKept", "main.bas:4:Main2"}},
      {{"$INCLUDE \"big.inc\"", "Main1 = 1", "$INCLUDE \"kept.inc\"", "Main2 = 2"},
       1,
       {"main.bas:2:Main1", "kept.inc:1:InKept", "main.bas:4:Main2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("big.inc included at line " + std::to_string(c.include_line));
    const std::string at = " at 0:" + std::to_string(c.include_line);
    WordsFixture bench;
    PutProgram(bench, true, c.main);
    Collect(bench, 4);
    const WholeProgram& p = *bench.rs.Program;
    EXPECT_EQ(FilesRead(p), (std::vector<FileRead>{{"main.bas", 4, 0, 0}, {"kept.inc", 1, 0, 3}}));
    EXPECT_EQ(NotRead(p), (std::vector<std::string>{"big.inc: more than 4 lines" + at}));
    EXPECT_TRUE(p.repeated.empty());
    EXPECT_EQ(Taken(p), c.taken);
    EXPECT_EQ(p.lines_read, 5);
    EXPECT_EQ(p.longest_line, 4u);

    // Everything else is as when big.inc is not there at all: the counts,
    // the words and their numbers.
    WordsFixture without;
    PutProgram(without, false, c.main);
    Collect(without, 4);
    const WholeProgram& q = *without.rs.Program;
    EXPECT_EQ(NotRead(q), (std::vector<std::string>{"big.inc: not found" + at}));
    EXPECT_EQ(FilesRead(p), FilesRead(q));
    EXPECT_EQ(p.segment_starts, q.segment_starts);
    ASSERT_EQ(p.occurrences.size(), q.occurrences.size());
    for (size_t i = 0; i < p.occurrences.size(); ++i) {
      EXPECT_EQ(p.occurrences[i].word, q.occurrences[i].word) << i;
      EXPECT_EQ(p.occurrences[i].line, q.occurrences[i].line) << i;
    }
    EXPECT_EQ(p.words.size(), q.words.size());
    EXPECT_EQ(p.words_found, q.words_found);
    EXPECT_EQ(p.word_bytes, q.word_bytes);
    EXPECT_EQ(p.lines_read, q.lines_read);
    EXPECT_EQ(p.total_bytes, q.total_bytes);
    EXPECT_EQ(p.longest_line, q.longest_line);
  }
}

// The main file is not an include and cannot be left out: the run ends
// with an overflow that names the file, raised at the place of the line
// limit.
TEST(ProgramCollect, AMainFileOfMoreLinesEndsTheRunNamingIt) {
  WordsFixture bench;
  PutProgram(bench, false);
  RunFailure raised;
  try {
    Collect(bench, 3);
    FAIL() << "nothing raised";
  } catch (const RunFailure& failure) {
    raised = failure;
  }
  EXPECT_EQ(raised.ErrorNumber, failure::kOverflow);
  EXPECT_EQ(raised.ErrorAddress, place::kProgramLineNumber);
  EXPECT_EQ(raised.FileName, "main.bas");
  EXPECT_FALSE(raised.FileWritten);
}

// grow.inc is written to after it was opened, before its first read (when
// the status line names it): only the bytes it had when opened are read,
// and it is marked as cut off; steady.inc, left alone, is not.
TEST(ProgramCollect, AnIncludeIsReadUpToItsSizeWhenOpened) {
  WordsFixture bench;
  bench.dir.Put("main.bas", Dos({"$INCLUDE \"grow.inc\"", "$INCLUDE \"steady.inc\""}));
  bench.dir.Put("grow.inc", Dos({"InGrow = 1"}));
  bench.dir.Put("steady.inc", Dos({"InSteady = 1"}));
  bool appended = false;
  Screen& screen = bench.rs.screen();
  screen.SetChangeListener([&] {
    if (appended || screen.RowText(25).find("GROW.INC") == std::string::npos) return;
    std::ofstream(bench.dir.File("grow.inc"), std::ios::binary | std::ios::app) << "Appended = 2\r\n";
    appended = true;
  });
  Collect(bench, kMaxLinesOfAFile);
  screen.SetChangeListener(nullptr);
  ASSERT_TRUE(appended);
  const WholeProgram& p = *bench.rs.Program;
  ASSERT_EQ(p.files.size(), 3u);
  EXPECT_EQ(p.files[1].bytes, 12);
  EXPECT_EQ(p.files[1].lines, 1);
  EXPECT_TRUE(p.files[1].cut_off);
  EXPECT_FALSE(p.files[2].cut_off);
  EXPECT_FALSE(p.files[0].cut_off);
  EXPECT_EQ(Taken(p), (std::vector<std::string>{"grow.inc:1:InGrow", "steady.inc:1:InSteady"}));
}

// "" and "   " are both a file not found; a name that runs past the
// line's first 255-byte piece is a file not read, said so, while a line of
// exactly 255 bytes whose quote is not closed is no include; an include
// after a line number is read.
TEST(ProgramCollect, BlankNamesNamesCutOffAndLineNumbers) {
  WordsFixture bench;
  const std::string long_name(300, 'n');
  const std::string open_255 = "$INCLUDE \"" + std::string(255 - 10, 'm');
  bench.dir.Put("main.bas", Dos({"$INCLUDE \"\"", "$INCLUDE \"   \"", "$INCLUDE \"" + long_name + ".inc\"",
                                 open_255, "30 $INCLUDE \"kept.inc\"", "10 '$INCLUDE: 'two.inc'"}));
  bench.dir.Put("kept.inc", Dos({"InKept = 1"}));
  bench.dir.Put("two.inc", Dos({"InTwo = 1"}));
  Collect(bench, 1000);
  const WholeProgram& p = *bench.rs.Program;
  const std::string start = long_name.substr(0, 255 - 10);
  EXPECT_EQ(NotRead(p), (std::vector<std::string>{
                            ": not found: the name is blank at 0:1",
                            "   : not found: the name is blank at 0:2",
                            start + ": its name runs past the line's 255-byte piece at 0:3",
                        }));
  // The 300-byte line is two physical lines, so the numbered includes
  // stand on lines 6 and 7.
  EXPECT_EQ(FilesRead(p), (std::vector<FileRead>{{"main.bas", 7, 0, 0}, {"kept.inc", 1, 0, 6}, {"two.inc", 1, 0, 7}}));
}

// The status line names the file being read by the same rule as the
// titles: a UTF-8 name by its code page 437 characters, upper-cased
// (e-acute is byte 130, its capital 144).
TEST(ProgramCollect, TheStatusLineNamesAUtf8FileByItsCodePage437Characters) {
  WordsFixture bench;
  RunState& rs = bench.rs;
  // Made by its UTF-8 name on every platform, as the program opens it.
  std::ofstream(bench.dir.path() / std::filesystem::path(std::u8string(u8"caf\u00e9.bas")), std::ios::binary)
      << Dos({"Cafe = 1"});
  rs.SourceFileName = "caf\xC3\xA9.bas";
  rs.ListFileName = "cafe.tw";
  ASSERT_TRUE(rs.files().OpenInput(kSourceFile, rs.SourceFileName));
  rs.SourceSize = static_cast<float>(rs.files().Length(kSourceFile));
  CollectProgramUpTo(rs, 1000);
  const std::string row = rs.screen().RowText(25);
  EXPECT_NE(row.find(" CAF\x90.BAS "), std::string::npos) << row;
  EXPECT_EQ(row.find("\xC3"), std::string::npos) << row;
}

TEST(FileLabels, AsMuchOfThePathAsItTakes) {
  std::vector<ProgramFile> files(5);
  files[0].path = "prog.bas";
  files[1].path = "./util.inc";
  files[2].path = "lib/a/util.inc";
  files[3].path = "lib/b/util.inc";
  files[4].path = "lib/Prog.bas";
  AssignFileLabels(files);
  EXPECT_EQ(files[0].label, "PROG.BAS");
  EXPECT_EQ(files[1].label, "UTIL.INC");
  EXPECT_EQ(files[2].label, "A\\UTIL.INC");
  EXPECT_EQ(files[3].label, "B\\UTIL.INC");
  EXPECT_EQ(files[4].label, "LIB\\PROG.BAS");

  // Names that differ only in letter case: the upper-case label, then the
  // same parts as spelt, in brackets.
  std::vector<ProgramFile> cased(3);
  cased[0].path = "x/Util.inc";
  cased[1].path = "x/UTIL.inc";
  cased[2].path = "x/other.inc";
  AssignFileLabels(cased);
  EXPECT_EQ(cased[0].label, "X\\UTIL.INC (x\\Util.inc)");
  EXPECT_EQ(cased[1].label, "X\\UTIL.INC (x\\UTIL.inc)");
  EXPECT_EQ(cased[2].label, "OTHER.INC");
}

// A label is made from the path with "." and ".." worked out: util.inc
// reached as sub/../util.inc is UTIL.INC beside sub/util.inc's
// SUB\UTIL.INC. A ".." that has nothing before it to take back stays.
TEST(FileLabels, DotDotTakesBackThePartBeforeIt) {
  std::vector<ProgramFile> files(4);
  files[0].path = "./main.bas";
  files[1].path = "./sub/a.inc";
  files[2].path = "./sub/util.inc";
  files[3].path = "./sub/../util.inc";
  AssignFileLabels(files);
  EXPECT_EQ(files[2].label, "SUB\\UTIL.INC");
  EXPECT_EQ(files[3].label, "UTIL.INC");

  std::vector<ProgramFile> above(2);
  above[0].path = "../x/util.inc";
  above[1].path = "util.inc";
  AssignFileLabels(above);
  EXPECT_EQ(above[0].label, "X\\UTIL.INC");
  EXPECT_EQ(above[1].label, "UTIL.INC");
  std::vector<ProgramFile> up(2);
  up[0].path = "../util.inc";
  up[1].path = "./util.inc";
  AssignFileLabels(up);
  EXPECT_EQ(up[0].label, "..\\UTIL.INC");
  EXPECT_EQ(up[1].label, "UTIL.INC");
}

// A name in UTF-8 is shown by its code page 437 characters and
// upper-cased by their rule, as the titles show it: e-acute (C3 A9) is
// byte 130, its capital byte 144. A name that is not UTF-8 keeps its bytes.
TEST(FileLabels, Utf8NamesByTheirCodePage437Characters) {
  std::vector<ProgramFile> files(2);
  files[0].path = "./caf\xC3\xA9.inc";
  files[1].path = "./x\xE9.inc";
  AssignFileLabels(files);
  EXPECT_EQ(files[0].label, "CAF\x90.INC");
  EXPECT_EQ(files[1].label, "X\xE9.INC");

  // Names that differ only in characters the code page lacks would both
  // show as "?\?.INC": they are shown by their paths, byte for byte.
  std::vector<ProgramFile> lacking(2);
  lacking[0].path = "\u0436/\u03c9.inc";
  lacking[1].path = "\u0449/\u03c9.inc";
  AssignFileLabels(lacking);
  EXPECT_EQ(lacking[0].label, "\u0436/\u03c9.inc");
  EXPECT_EQ(lacking[1].label, "\u0449/\u03c9.inc");
}

}  // namespace
}  // namespace tarnwick
