/*
 * Runs the program on a fake host with a few argument lists and compares the virtual screen, exit
 * status, pauses and directory with what is expected. Three outcomes are told apart: status 2 with
 * the short screen when no file is named, 0 with the longer screen for an exact help request, and
 * 1 with a not-found report when an argument is taken as a file name. Both expected screens grow
 * from one row table, so a changed row alters both.
 */
#include "run/usage.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::TempDir;

// Rows are held without line ends; the builders below add one newline to each. These 15 rows leave
// the cursor on row 16, a number the first test checks, so it must change with the row count.
const char* const kUsageRows[] = {
    "ver. 1.00P     Tarnwick Source File Cross-Referencer for Power-BASIC",
    "",
    " Tarnwick reads in a Power-BASIC source file (ASCII) and prints out a variable",
    " cross-reference list to a text file. Variable names are listed alphabetically,",
    " followed by the physical source file lines where they appear.",
    "",
    " Switches:  /bw  Set screen colors to black & white.",
    "            /p   Paginate output file and print page headers.",
    "            /u   Print variables in output file in upper case.",
    "            /s   Print the list to the screen as well as to file.",
    "            /l:n Set the printer left margin n columns.",
    "            /w:n Over-ride Tarnwick' word array dimension calculation.",
    "",
    " Syntax:",
    "     tarnwick infile[.ext] [outfile][.ext] [/bw][/p][/u][/s][/l:n][/w:n]",
};

std::string ExpectedUsage() {
  std::string text;
  for (const char* row : kUsageRows) text += std::string(row) + "\n";
  return text;
}

// Asked for, the screen also names the /i, /d, /q and /m switches and the
// list name "-": seven rows after /w:n, and "[/i]" at the end of the syntax.
std::string ExpectedHelp() {
  std::string text;
  for (const std::string row : kUsageRows) {
    // The prefix needs its five blanks and small t: it picks out the syntax row alone, not the
    // description row, which begins with one blank and a capital.
    text += row + (row.starts_with("     tarnwick ") ? "[/i]\n" : "\n");
    if (row.starts_with("            /w:n")) {
      text += "            /i   Read the INClude files too: one list for the whole program.\n"
              "            /i:d Look for INClude files in the directories d as well (d;d).\n"
              "            /d   Read the Windows compilers' dialect: names_with_underscores\n"
              "                 and their reserved words (DWORD, DIALOG, CB.HNDL, ...).\n"
              "            /q   Quiet: no screen and no pauses; a failure still reported.\n"
              "            /m   Mark uses: @ declared, * given a value; report unused names.\n"
              "            -    As the outfile: write the list to standard output.\n";
    }
  }
  return text;
}

TEST(Usage, NoArgumentsShowsTheUsageRowsAndTouchesNoFile) {
  TempDir dir;
  FakeHost host(dir.path().string());
  EXPECT_EQ(host.Run({}), 2);
  EXPECT_EQ(host.screen().PlainText(), ExpectedUsage());
  EXPECT_EQ(host.screen().Row(), 16);
  // Rows and columns count from 1: ten characters of version and five blanks put the T of Tarnwick
  // in column 16.
  EXPECT_EQ(host.screen().At(1, 16).ch, 'T');
  EXPECT_EQ(host.screen().At(5, 1).fg, 14);
  EXPECT_EQ(host.screen().At(5, 1).bg, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no defaults file, no list
  EXPECT_EQ(host.pauses, std::vector<int>{1});
}

TEST(Usage, BlackAndWhiteWithoutAFileName) {
  TempDir dir;
  FakeHost host(dir.path().string());
  EXPECT_EQ(host.Run({"/bw"}), 2);
  EXPECT_EQ(host.screen().PlainText(), ExpectedUsage());
  // Row 20 lies below the 15 rows of text, so this shows that the colours reach the empty part of
  // the screen too.
  EXPECT_EQ(host.screen().At(20, 40).fg, 7);
  EXPECT_EQ(host.screen().At(20, 40).bg, 0);
}

// Asked for, the usage screen is the same screen, and the run ends with
// status 0; the files are left alone as without arguments.
TEST(Usage, AskedForWithHelpSwitchesEndsWithStatus0) {
  // The last case shows that a blank argument before the switch does not spoil the request.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"-h"}, {"/?"}, {" ", "--help"}}) {
    TempDir dir;
    FakeHost host(dir.path().string());
    EXPECT_EQ(host.Run(arguments), 0) << arguments.back();
    EXPECT_EQ(host.screen().PlainText(), ExpectedHelp()) << arguments.back();
    EXPECT_EQ(host.screen().At(5, 1).fg, 14);
    EXPECT_EQ(host.screen().At(5, 1).bg, 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << arguments.back();
    EXPECT_EQ(host.pauses, std::vector<int>{1});
  }
}

// Anything but the exact request is read as before: names and switches.
TEST(Usage, NearMissesOfTheHelpSwitchesAreFileNames) {
  // Capitals, a second argument or a single dash each turn the request into a file name, which the
  // report shows in upper case with .BAS added: -help becomes -HELP.BAS.
  const struct {
    std::vector<std::string> arguments;
    std::string report;
  } cases[] = {
      {{"--HELP"}, "The file, --HELP.BAS was not found.  Please try again."},
      {{"--help", "/p"}, "The file, --HELP.BAS was not found.  Please try again."},
      {{"-help"}, "The file, -HELP.BAS was not found.  Please try again."},
      {{"--version", "x"}, "The file, --VERSION.BAS was not found.  Please try again."},
  };
  for (const auto& c : cases) {
    TempDir dir;
    FakeHost host(dir.path().string());
    EXPECT_EQ(host.Run(c.arguments), 1) << c.report;
    EXPECT_EQ(host.screen().PlainText(), c.report + "\n");
  }
}

}  // namespace
}  // namespace tarnwick
