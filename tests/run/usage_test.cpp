#include "run/usage.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::TempDir;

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

TEST(Usage, NoArgumentsShowsTheUsageRowsAndTouchesNoFile) {
  TempDir dir;
  FakeHost host(dir.path().string());
  EXPECT_EQ(host.Run({}), 2);
  EXPECT_EQ(host.screen().PlainText(), ExpectedUsage());
  EXPECT_EQ(host.screen().Row(), 16);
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
  EXPECT_EQ(host.screen().At(20, 40).fg, 7);
  EXPECT_EQ(host.screen().At(20, 40).bg, 0);
}

}  // namespace
}  // namespace tarnwick
