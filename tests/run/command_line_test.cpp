#include "run/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/shell_words.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::TempDir;
using testing::ProcessEnded;
using Args = std::vector<std::string>;

TEST(SplitArguments, CutsAtBlanksCommasAndSlashes) {
  const struct {
    std::string text;
    Args expected;
  } cases[] = {
      {"prog.bas /p/u", {"prog.bas", "/p", "/u"}},
      {"prog.bas,out.lst//s", {"prog.bas", "out.lst", "/s"}},
      {"prog.bas /", {"prog.bas", "/"}},
      {"prog.bas/bw", {"prog.bas", "/bw"}},
      {"", {""}},
      {"a ", {"a", ""}},
      {"a,", {"a", ""}},
      {"a  ,, b", {"a", "b"}},
      {"a\tb\x01" "c", {"abc"}},  // control characters are dropped
      {"/l:5", {"/l:5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.text), c.expected) << c.text;
}


// A slash after text that names a directory joins; every other slash cuts
// as above. Here "src" (also written "src/"), "src/sub", "out", ".",
// ".." and "../.." and "../../pbwin" are the directories, and at the root
// "/home", "/home/jo", "/usr" and "/usr/pb".
TEST(SplitArguments, JoinsAtSlashesAfterADirectory) {
  const auto is_directory = [](const std::string& name) {
    for (const char* directory : {"src", "src/", "src/sub", "out", ".", "..", "../..", "../../pbwin", "/home",
                                  "/home/jo", "/usr", "/usr/pb"}) {
      if (name == directory) return true;
    }
    return false;
  };
  const struct {
    std::string text;
    Args expected;
  } cases[] = {
      {"src/prog.bas", {"src/prog.bas"}},
      {"src/prog.bas/p", {"src/prog.bas", "/p"}},
      {"src/sub/prog.bas /u", {"src/sub/prog.bas", "/u"}},
      {"src//prog.bas", {"src//prog.bas"}},
      {"src/", {"src/"}},
      {"./prog.bas", {"./prog.bas"}},
      {"prog.bas out/prog.tw", {"prog.bas", "out/prog.tw"}},
      {"prog/p", {"prog", "/p"}},         // no directory prog
      {"src/nodir/x.bas", {"src/nodir", "/x.bas"}},
      {"/p/u", {"/p", "/u"}},             // no directory /p
      {"/home/jo/prog.bas", {"/home/jo/prog.bas"}},
      {"/home/jo/prog.bas/p/u", {"/home/jo/prog.bas", "/p", "/u"}},
      {"prog.bas /home/jo/out.tw/s", {"prog.bas", "/home/jo/out.tw", "/s"}},
      {"/home/nodir/x.bas", {"/home/nodir", "/x.bas"}},
      {"/homes/x", {"/homes", "/x"}},
      {"/home", {"/home"}},               // no second slash: as ever
      {"//home/jo/x", {"/home/jo/x"}},    // the second of two slashes is dropped, as ever
      // The directories of an /i: switch, one by one.
      {"/i:../../pbwin/WinAPI", {"/i:../../pbwin/WinAPI"}},
      {"prog /I:../../pbwin/WinAPI/p", {"prog", "/I:../../pbwin/WinAPI", "/p"}},
      {"/i:src/sub;../../pbwin/x/u", {"/i:src/sub;../../pbwin/x", "/u"}},
      {"/i:src;/usr/pb/inc/p", {"/i:src;/usr/pb/inc", "/p"}},
      {"/i:/usr/pb", {"/i:/usr/pb"}},
      {"/i:/p", {"/i:", "/p"}},           // no directory /p
      {"/i:/usr", {"/i:", "/usr"}},       // no second slash: as for names
      {"/i:nodir/x", {"/i:nodir", "/x"}},
      {"/i/p", {"/i", "/p"}},
      {"/u:src/p", {"/u:src", "/p"}},     // only /i has directories
      {"prog.bas /p/u", {"prog.bas", "/p", "/u"}},
      {"out,src/x", {"out", "src/x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.text, is_directory), c.expected) << c.text;
}

// Several sources (a glob) against one run. On the fake disk a.bas, b.bas,
// c.bas, notes.txt and old.tw are files, of which notes.txt and the
// sources are other files, old.tw a list.
TEST(SeveralSources, ThreeNamesOrASecondThatIsNoList) {
  const auto kind_of = [](const std::string& name) {
    for (const char* file : {"a.bas", "b.bas", "c.bas", "notes.txt", "old.tw"}) {
      if (name == file) return native::PathKind::kFile;
    }
    return native::PathKind::kNone;
  };
  const auto other_file = [](const std::string& name) { return name != "old.tw"; };
  using Runs = std::vector<Args>;
  const struct {
    Args words;
    Runs runs;
  } cases[] = {
      {{"a.bas", "b.bas", "c.bas", "/p"}, {{"a.bas", "/p"}, {"b.bas", "/p"}, {"c.bas", "/p"}}},
      {{"/u", "a.bas", "/w:9", "b.bas"}, {{"a.bas", "/u", "/w:9"}, {"b.bas", "/u", "/w:9"}}},
      {{"a.bas", "notes.txt"}, {{"a.bas"}, {"notes.txt"}}},
      {{"a.bas", "x", "y"}, {{"a.bas"}, {"x"}, {"y"}}},  // three names, whatever they are
      {{"a.bas", "old.tw"}, {}},                         // a list: as ever
      {{"a.bas", "new.tw"}, {}},                         // a new name: as ever
      {{"a.bas", "-"}, {}},
      {{"a.bas", "/q"}, {}},
      {{"a.bas", "old.tw", "/m"}, {}},                  // a switch is no name
      {{"a.bas", "old.tw", "/d"}, {}},
      {{"a.bas", "b.bas", "c.bas", "/m"}, {{"a.bas", "/m"}, {"b.bas", "/m"}, {"c.bas", "/m"}}},
      {{"a.bas,b.bas,c.bas"}, {{"a.bas"}, {"b.bas"}, {"c.bas"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SeveralSources(c.words, kind_of, other_file), c.runs) << JoinCommandText(c.words);
  }
}

// What the fake disk of the word tests holds.
native::PathKind FakeKind(const std::string& name) {
  for (const char* file : {"my prog.bas", "Jane Doe\\prog.bas", "a,b.bas", "src/prog.bas"}) {
    if (name == file) return native::PathKind::kFile;
  }
  for (const char* directory : {"Jane Doe\\", "src/", "src", "my dir"}) {
    if (name == directory) return native::PathKind::kDirectory;
  }
  return native::PathKind::kNone;
}

// A word with blanks or commas, which a shell passes only when it was
// quoted, stays whole when it names a file or its directory part exists;
// otherwise it is cut like the rest of the command.
TEST(SplitCommandWords, KeepsAQuotedNameWholeOnlyWhenItIsOne) {
  const struct {
    Args words;
    Args expected;
  } cases[] = {
      {{"my prog.bas"}, {"my prog.bas"}},
      {{"my prog.bas", "/p"}, {"my prog.bas", "/p"}},
      {{"/p", "my prog.bas", "out.tw"}, {"/p", "my prog.bas", "out.tw"}},
      {{"Jane Doe\\prog.bas"}, {"Jane Doe\\prog.bas"}},
      {{"prog.bas", "Jane Doe\\new list.tw"}, {"prog.bas", "Jane Doe\\new list.tw"}},
      {{"a,b.bas"}, {"a,b.bas"}},
      // Not a file, and no directory part that exists: cut as before.
      {{"prog.bas out.lst"}, {"prog.bas", "out.lst"}},
      {{"prog.bas", "new list.tw"}, {"prog.bas", "new", "list.tw"}},
      {{"No One\\prog.bas"}, {"No", "One\\prog.bas"}},
      {{"my dir"}, {"my", "dir"}},  // a directory is no file to read or write
      // Words without blanks are cut as they always were, slashes included.
      {{"src/prog.bas/p"}, {"src/prog.bas", "/p"}},
      {{"my prog.bas", "src/prog.bas/u"}, {"my prog.bas", "src/prog.bas", "/u"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandWords(c.words, FakeKind), c.expected) << c.words.front();
}

// With no word kept whole, the arguments are those of the joined command
// text, exactly: the empty words and the trailing blank included.
TEST(SplitCommandWords, OtherwiseTheArgumentsOfTheJoinedText) {
  const auto none = [](const std::string&) { return native::PathKind::kNone; };
  const Args cases[] = {
      {}, {""}, {"prog.bas", "/p/u"}, {"a", "", "b"}, {"prog.bas,out.lst//s"}, {" ", " prog", "out "},
      {"a b", "c"}, {"/"}, {"prog.bas", "/"},
  };
  for (const Args& words : cases) {
    EXPECT_EQ(SplitCommandWords(words, none), SplitArguments(JoinCommandText(words))) << JoinCommandText(words);
  }
}

TEST(DefaultListName, CutsTheLastPartAtItsFirstFullStop) {
  const struct {
    std::string source, expected;
  } cases[] = {
      {"prog.bas", "prog.tw"},
      {"prog", "prog.tw"},
      {"prog.x.bas", "prog.tw"},
      {".\\src\\prog.bas", ".\\src\\prog.tw"},
      {"my.dir\\prog.bas", "my.dir\\prog.tw"},
      {"c:\\my.dir\\prog.bas", "c:\\my.dir\\prog.tw"},
      {"..\\prog.bas", "..\\prog.tw"},
      {"my.dir\\prog", "my.dir\\prog.tw"},
      {"src/prog.bas", "src/prog.tw"},
      {"a.b/c.d\\e.f.g", "a.b/c.d\\e.tw"},
      {"c:prog.bas", "c:prog.tw"},
      {".bas", ".tw"},
      {"src\\.bas", "src\\.tw"},
      {"src\\", "src\\.tw"},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultListName(c.source), c.expected) << c.source;
}

// Parses a command text on a fake host; returns true when the usage screen
// ended the run.
bool Parse(RunState& rs, const std::string& text) {
  rs.CommandWords = testing::ShellWords(text);
  rs.CommandText = JoinCommandText(rs.CommandWords);
  try {
    ParseCommandLine(rs);
  } catch (const ProcessEnded&) {
    return true;
  }
  return false;
}

TEST(ParseCommandLine, NamesAndSwitches) {
  FakeHost host(".");
  {
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, "prog"));
    EXPECT_EQ(rs.SourceFileName, "prog");
    EXPECT_EQ(rs.ListFileName, "prog.tw");
  }
  {
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, "prog.bas out c.lst"));
    EXPECT_EQ(rs.ListFileName, "out");  // no extension added; c.lst ignored
  }
  {
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, "/PAGES Prog.Bas /U /s"));
    EXPECT_TRUE(rs.PaginateFlag);
    EXPECT_TRUE(rs.UpperCaseFlag);
    EXPECT_TRUE(rs.ScreenFlag);
    EXPECT_EQ(rs.SourceFileName, "Prog.Bas");
    EXPECT_EQ(rs.ListFileName, "Prog.tw");
  }
  {
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, "..\\prog.bas /x"));
    EXPECT_EQ(rs.ListFileName, "/x");  // an unknown switch is a file name
  }
  {
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, "c:\\my.dir\\prog.bas"));
    EXPECT_EQ(rs.ListFileName, "c:\\my.dir\\prog.tw");
  }
  {
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, "..\\prog.bas"));
    EXPECT_EQ(rs.ListFileName, "..\\prog.tw");
  }
}

// The dialect switch, by its slash and first letter, in either case and
// anywhere; it names no file. Without it the dialect is the DOS one.
TEST(ParseCommandLine, DialectSwitch) {
  FakeHost host(".");
  const struct {
    std::string text;
    bool dialect;
  } cases[] = {
      {"prog.bas", false}, {"prog.bas /d", true}, {"/D prog.bas", true},
      {"prog.bas/dialect/u", true}, {"/i prog.bas /5", false},
  };
  for (const auto& c : cases) {
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, c.text)) << c.text;
    EXPECT_EQ(rs.DialectFlag, c.dialect) << c.text;
    EXPECT_EQ(rs.SourceFileName, "prog.bas") << c.text;
    EXPECT_EQ(rs.ListFileName, c.text.ends_with("/5") ? "/5" : "prog.tw") << c.text;
  }
}

// On a real disk: src and "Jane Doe" are directories, prog.bas is not one.
TEST(ParseCommandLine, PathsAsTheShellWritesThem) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "src");
  std::filesystem::create_directories(dir.path() / "Jane Doe");
  dir.Put("prog.bas", "X\r\n");
  const struct {
    Args words;
    std::string source, list;
    bool paginate;
  } cases[] = {
      {{"src/prog.bas"}, "src/prog.bas", "src/prog.tw", false},
      {{"src/prog.bas/p"}, "src/prog.bas", "src/prog.tw", true},
      {{"prog/p"}, "prog", "prog.tw", true},
      {{"prog.bas", "src/out.lst"}, "prog.bas", "src/out.lst", false},
      {{"prog.bas/p"}, "prog.bas", "prog.tw", true},
      {{"Jane Doe/prog.bas", "/p"}, "Jane Doe/prog.bas", "Jane Doe/prog.tw", true},
      {{"prog.bas src.lst"}, "prog.bas", "src.lst", false},
  };
  for (const auto& c : cases) {
    FakeHost host(dir.path().string());
    RunState rs(host);
    rs.CommandWords = c.words;
    rs.CommandText = JoinCommandText(c.words);
    ParseCommandLine(rs);
    EXPECT_EQ(rs.SourceFileName, c.source) << rs.CommandText;
    EXPECT_EQ(rs.ListFileName, c.list) << rs.CommandText;
    EXPECT_EQ(rs.PaginateFlag, c.paginate) << rs.CommandText;
  }
}

TEST(ParseCommandLine, BlackAndWhiteSetsColoursAtOnce) {
  FakeHost host(".");
  RunState rs(host);
  ASSERT_FALSE(Parse(rs, "p.bas /Black"));
  EXPECT_EQ(rs.FgColor, 7);
  EXPECT_EQ(rs.BgColor, 0);
  EXPECT_EQ(host.screen().Foreground(), 7);
  EXPECT_EQ(host.screen().Background(), 0);
}

// NO_COLOR draws the run as /bw does, cell for cell, from the banner on;
// the list is the same either way.
TEST(ParseCommandLine, WithoutColoursAsBlackAndWhite) {
  TempDir plain_dir, bw_dir, coloured_dir;
  for (const TempDir* dir : {&plain_dir, &bw_dir, &coloured_dir}) {
    dir->Put("prog.bas", "Total = Price * Count\r\nPRINT Total\r\n");
  }
  FakeHost plain(plain_dir.path().string());
  plain.DrawWithoutColours();
  ASSERT_EQ(plain.Run({"prog.bas"}), kExitNormal);
  FakeHost black_and_white(bw_dir.path().string());
  ASSERT_EQ(black_and_white.Run({"prog.bas", "/bw"}), kExitNormal);
  FakeHost coloured(coloured_dir.path().string());
  ASSERT_EQ(coloured.Run({"prog.bas"}), kExitNormal);
  int differ_from_colours = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Screen::Cell& cell = plain.screen().At(row, col);
      ASSERT_EQ(cell.fg, black_and_white.screen().At(row, col).fg) << row << "," << col;
      ASSERT_EQ(cell.bg, black_and_white.screen().At(row, col).bg) << row << "," << col;
      if (!(cell == coloured.screen().At(row, col))) ++differ_from_colours;
    }
  }
  EXPECT_GT(differ_from_colours, 0);
  EXPECT_EQ(plain.screen().At(2, 1).bg, 0);
  EXPECT_EQ(coloured.screen().At(2, 1).bg, 1);
  EXPECT_EQ(plain_dir.Get("prog.tw"), bw_dir.Get("prog.tw"));
  EXPECT_EQ(plain_dir.Get("prog.tw"), coloured_dir.Get("prog.tw"));
}

TEST(ParseCommandLine, ValueSwitches) {
  // Margin and dimension after each command text; -1 marks "flag off".
  const struct {
    std::string text;
    int margin;
    int dim;  // -1: OverrideFlag false
  } cases[] = {
      {"p /l:3", 3, -1},
      {"p /l:20", 8, -1},
      {"p /l:5 /l:2", 2, -1},
      {"p /l:5 /l", 0, -1},
      {"p /l:5 /l:0", 5, -1},     // 0 is not taken: the setting stays
      {"p /l:5 /l:x", 5, -1},     // nor is a value that is not a number
      {"p /l:5 /l:-3", 5, -1},
      {"p /l:2.5", 2, -1},        // halfway rounds to even
      {"p /l:3.5", 4, -1},
      {"p /l:1e9", 8, -1},
      {"p /w", 0, 0},
      {"p /w:1500", 0, 1500},
      {"p /w:1500 /w:0", 0, 1500},
      {"p /w:1500 /w", 0, 0},
      {"p /w:99999", 0, 32767},   // the table holds at most 32,767 entries
      {"p /w:1e40", 0, 32767},
      {"p /w:12abc", 0, 12},
      {"p /w:0.4", 0, 0},
  };
  for (const auto& c : cases) {
    FakeHost host(".");
    RunState rs(host);
    ASSERT_FALSE(Parse(rs, c.text)) << c.text;
    EXPECT_EQ(rs.LeftMargin, c.margin) << c.text;
    EXPECT_EQ(rs.OverrideFlag, c.dim >= 0) << c.text;
    if (c.dim >= 0) {
      EXPECT_EQ(rs.OverrideDim, c.dim) << c.text;
    }
  }
}

TEST(JoinCommandText, JoinsWithSingleBlanksFromTheFirstNonBlank) {
  const struct {
    Args arguments;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {{"prog.bas", "/p"}, "prog.bas /p"},
      {{" ", " prog", "out "}, "prog out "},
      {{"", "--help"}, "--help"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinCommandText(c.arguments), c.expected) << c.expected;
}

// Only the whole command text, exactly as written, is a request.
TEST(CommandLineRequests, HelpAndVersionOnlyAsTheWholeText) {
  const struct {
    std::string text;
    bool help;
    bool version;
  } cases[] = {
      {"-h", true, false},        {"--help", true, false},     {"/?", true, false},
      {"--version", false, true}, {"--HELP", false, false},    {"-H", false, false},
      {"--help /p", false, false}, {"--help ", false, false},  {"/? prog", false, false},
      {"--Version", false, false}, {"-v", false, false},       {"--version x", false, false},
      {"", false, false},         {"--", false, false},        {"/", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsksForHelp(c.text), c.help) << c.text;
    EXPECT_EQ(AsksForVersion(c.text), c.version) << c.text;
  }
}

// One version everywhere: the line of --version, the version the usage
// screen and the list titles show, and the one the build gives the packages.
TEST(CommandLineRequests, VersionLineNamesTarnwickAndItsOneVersion) {
  FakeHost host(".");
  RunState rs(host);
  EXPECT_EQ(VersionLine(), "tarnwick 1.00P");
  EXPECT_EQ(VersionLine(), "tarnwick " + rs.TarnwickVersion);
  EXPECT_EQ(VersionLine(), std::string("tarnwick ") + TARNWICK_VERSION);
}

TEST(ParseCommandLine, NoSourceNameShowsUsage) {
  for (const std::string text : {"", "/p /u", "  ,,"}) {
    FakeHost host(".");
    RunState rs(host);
    EXPECT_TRUE(Parse(rs, text)) << text;
    EXPECT_EQ(host.exit_status, 2);
  }
}

}  // namespace
}  // namespace tarnwick
