// The built binary against the mistakes a user makes and the limits a user
// meets: names that start with a slash, a shell glob that names a second
// source as the list, a file-size limit while the defaults file is made,
// the memory figures and the advice at the edge of the word table.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::BinaryResult;
using testing::RunBinary;
using testing::TempDir;

std::vector<std::string> Rows(const std::string& output) {
  std::vector<std::string> rows;
  std::istringstream in(output);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

std::string LastRow(const std::string& output) {
  const std::vector<std::string> rows = Rows(output);
  return rows.empty() ? std::string() : rows.back();
}

// A backslash is still the way to write a path from the root: the list
// goes to the device /dev/full, whose refusal of the first byte is
// reported. (Names that start with a slash are checked on the file layer,
// where no test can reach the root.)
TEST(Hardening, BackslashReachesTheRoot) {
  TempDir dir;
  dir.Put("prog.bas", "10 A = 1\r\n");
  const BinaryResult result = RunBinary(dir.path().string(), {"prog.bas", "\\dev\\full"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("Disk is full"), std::string::npos) << result.errors;
  EXPECT_FALSE(dir.Exists("prog.tw"));
}

// "tarnwick *.bas" over two sources, then reruns over an old list, an empty
// file and a plain text file named as the list.
TEST(Hardening, GlobNeverEmptiesASecondSource) {
  TempDir dir;
  const std::string a = "10 Alpha = 1\r\n";
  const std::string b = "10 Beta = 2\r\n";
  dir.Put("a.bas", a);
  dir.Put("b.bas", b);
  BinaryResult result = RunBinary(dir.path().string(), {"a.bas", "b.bas"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(dir.Get("a.bas"), a);
  EXPECT_EQ(dir.Get("b.bas"), b);
  EXPECT_NE(dir.Get("a.tw").find("Alpha"), std::string::npos);

  // An old list, with the margin command and pages, is written again.
  result = RunBinary(dir.path().string(), {"a.bas", "out.lst", "/p", "/l:4"});
  ASSERT_EQ(result.status, 0) << result.output;
  ASSERT_EQ(dir.Get("out.lst").substr(0, 3), "\x1bl\x04");
  dir.Put("a.bas", "10 Gamma = 3\r\n");
  result = RunBinary(dir.path().string(), {"a.bas", "out.lst"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(dir.Get("out.lst").find("Gamma"), std::string::npos);
  EXPECT_EQ(dir.Get("out.lst").find("Alpha"), std::string::npos);

  // An empty file is taken as the list; a plain text file is never the
  // list: it is a second source, whose own list goes beside it.
  dir.Put("empty.lst", "");
  result = RunBinary(dir.path().string(), {"a.bas", "empty.lst"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(dir.Get("empty.lst").find("Gamma"), std::string::npos);
  dir.Put("notes.txt", "Call Bob about the ledger.\n");
  dir.Put("a.tw", "");
  result = RunBinary(dir.path().string(), {"a.bas", "notes.txt", "/w:100"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(dir.Get("notes.txt"), "Call Bob about the ledger.\n");
  EXPECT_NE(dir.Get("a.tw").find("Gamma"), std::string::npos);
  EXPECT_NE(dir.Get("notes.tw").find("Bob"), std::string::npos);
}

// "tarnwick *.bas" over ten sources: a run for each, one after another,
// each with its own list and its final screen, the switches applying to
// all; the exit status is the worst of the runs, and a run that fails does
// not stop the others.
TEST(Hardening, GlobOfSourcesRunsEachOne) {
  TempDir dir;
  std::vector<std::string> words;
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    dir.Put("p" + n + ".bas", "Alpha" + n + " = Beta" + n + " + Gamma\r\nPRINT Alpha" + n + "\r\n");
    words.push_back("p" + n + ".bas");
  }
  words.push_back("/u");
  words.push_back("/w:100");
  BinaryResult result = RunBinary(dir.path().string(), words);
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  size_t screens = 0;
  for (size_t at = 0; (at = result.output.find("Tarnwick finished.", at)) != std::string::npos; ++at) ++screens;
  EXPECT_EQ(screens, 10u);
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    const std::string list = dir.Get("p" + n + ".tw");
    EXPECT_NE(list.find("ALPHA" + n + "  "), std::string::npos) << n;  // /u for every run
    EXPECT_NE(result.output.find("Cross-Reference List for P" + n + ".BAS"), std::string::npos) << n;
  }
  // One source missing between two: it is reported, the others run, and
  // the worst status is the program's.
  std::filesystem::remove(dir.path() / "p1.tw");
  result = RunBinary(dir.path().string(), {"p1.bas", "gone.bas", "p2.bas", "/w:100"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("The file, GONE.BAS was not found."), std::string::npos) << result.errors;
  EXPECT_TRUE(dir.Exists("p1.tw"));
  EXPECT_TRUE(dir.Exists("p2.tw"));
  const size_t first = result.output.find("Tarnwick finished.");
  ASSERT_NE(first, std::string::npos);
  const size_t second = result.output.find("Tarnwick finished.", first + 1);
  ASSERT_NE(second, std::string::npos) << "the run after the missing source";
  EXPECT_EQ(result.output.find("Tarnwick finished.", second + 1), std::string::npos);
  // Two names where the second is a list or a new name: one run, as ever.
  result = RunBinary(dir.path().string(), {"p3.bas", "p1.tw", "/w:100"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(dir.Get("p1.tw").find("Alpha3"), std::string::npos);
  result = RunBinary(dir.path().string(), {"p3.bas", "new.lst", "/w:100"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(dir.Get("new.lst").find("Alpha3"), std::string::npos);
}

// A creation of the defaults file that fails part-way (a file-size limit of
// 0 bytes) leaves no defaults file, so the next run makes it whole.
TEST(Hardening, FailedDefaultsCreationLeavesNoFile) {
  TempDir dir;
  dir.Put("p.bas", "10 A = 1\r\n");
  BinaryResult result = RunBinary(dir.path().string(), {"p.bas"}, 0);
  EXPECT_EQ(result.status, 1) << result.errors;
  EXPECT_NE(result.errors.find("Disk is full"), std::string::npos) << result.errors;
  EXPECT_FALSE(dir.Exists("tarnwick.def"));
  EXPECT_FALSE(dir.Exists("tarnwick.def.new"));

  result = RunBinary(dir.path().string(), {"p.bas"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(dir.Get("tarnwick.def").substr(0, 6), "5,.7\r\n");
  EXPECT_EQ(dir.Get("tarnwick.def").size(), 6u + 74 + 71 + 30 + 2 + 69 + 66 + 75 + 2 + 72 + 73 + 76);
}

// On the real host the stack figure of the memory block fits its mask
// "######," in columns 17 to 23, as the other two figures of the row do.
TEST(Hardening, StackFigureFitsItsMask) {
  TempDir dir;
  dir.Put("p.bas", "10 A = B + C + D + E\r\n");
  const BinaryResult result = RunBinary(dir.path().string(), {"p.bas", "/w:2"});
  ASSERT_EQ(result.status, 1);
  const std::vector<std::string> rows = Rows(result.errors);
  ASSERT_GE(rows.size(), 4u);
  const std::string& row = rows[3];
  ASSERT_GE(row.size(), 72u) << row;
  const std::regex figure(" *([0-9]{1,3}(,[0-9]{3})?)");
  EXPECT_EQ(row.substr(0, 16), "Stack Space:    ");
  EXPECT_TRUE(std::regex_match(row.substr(16, 7), figure)) << row;
  EXPECT_EQ(row.substr(23, 4), "    ");
  EXPECT_EQ(row.substr(27, 13), "Array Space: ");
  EXPECT_TRUE(std::regex_match(row.substr(40, 7), figure)) << row;
  EXPECT_TRUE(std::regex_match(row.substr(65, 7), figure)) << row;
  // Less than the modelled stack of 65,536 bytes: the run uses some of it.
  std::string digits = row.substr(16, 7);
  digits.erase(std::remove_if(digits.begin(), digits.end(), [](char c) { return c == ' ' || c == ','; }),
               digits.end());
  EXPECT_GT(std::stol(digits), 0);
  EXPECT_LT(std::stol(digits), 65536);
}

// 32,767 distinct words of five letters, eight to a line: the calculated
// table of int(0.7 x 200,698 / 5) = 28,097 entries overflows, and the
// projection is above the largest table. The advice is that largest table,
// and with it the run finishes.
TEST(Hardening, AdviceAtTheLimitOfTheTable) {
  std::string source;
  for (int i = 0; i < 32767; ++i) {
    std::string word = "q";
    for (int k = 3, v = i; k >= 0; --k, v /= 26) word.insert(1, 1, static_cast<char>('a' + v % 26));
    source += word;
    source += (i % 8 == 7 || i == 32766) ? "\r\n" : " ";
  }
  ASSERT_EQ(source.size(), 4095u * 49 + 43);
  TempDir dir;
  dir.Put("big.bas", source);
  BinaryResult result = RunBinary(dir.path().string(), {"big.bas"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(LastRow(result.errors), "Try again using the /w:32767 command line switch.") << result.errors;

  result = RunBinary(dir.path().string(), {"big.bas", "/w:32767"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Printed:   32767 unique"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace tarnwick
