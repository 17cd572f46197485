#include "run/command_line.h"

#include <gtest/gtest.h>

#include "support/shell_words.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::ProgramEnded;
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


// Parses a command text on a fake host; returns true when the usage screen
// ended the run.
bool Parse(RunState& rs, const std::string& text) {
  rs.CommandWords = testing::ShellWords(text);
  rs.CommandText = JoinCommandText(rs.CommandWords);
  try {
    ParseCommandLine(rs);
  } catch (const ProgramEnded&) {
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

TEST(ParseCommandLine, BlackAndWhiteSetsColoursAtOnce) {
  FakeHost host(".");
  RunState rs(host);
  ASSERT_FALSE(Parse(rs, "p.bas /Black"));
  EXPECT_EQ(rs.FgColor, 7);
  EXPECT_EQ(rs.BgColor, 0);
  EXPECT_EQ(host.screen().Foreground(), 7);
  EXPECT_EQ(host.screen().Background(), 0);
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

TEST(CommandLineRequests, VersionLineNamesTheProgramAndTheProjectVersion) {
  EXPECT_EQ(VersionLine(), std::string("tarnwick ") + TARNWICK_PROJECT_VERSION);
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
