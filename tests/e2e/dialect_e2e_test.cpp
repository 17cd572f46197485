// The dialect of the Windows compilers (/d) end to end: a small program of
// our own in that dialect, the built binary run on it in a pipe with /d
// alone and with /u, /p and /i, and the lists compared with what the rules
// give by hand.
#include <gtest/gtest.h>

#include <filesystem>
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
using testing::RunBinary;
using testing::TempDir;

// The entry lines of a list without pages: between the heading (four
// lines) and the form feed of the summary.
std::vector<std::string> EntryLines(const std::string& list) {
  std::vector<std::string> lines = Lines(list.substr(0, list.find('\f')));
  if (lines.size() < 4) return {};
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return {lines.begin() + 4, lines.end()};
}

// The main file and the INClude file it reads at line 3. Every word the
// Windows compilers reserve is left out of the lists; TEXT is one of them,
// but the program declares Text (line 6), so every spelling of it is
// listed.
void PutProgram(const TempDir& dir) {
  dir.Put("main.bas", Dos({
                          "#COMPILE EXE",
                          "#DIM ALL",
                          "#INCLUDE \"lib_util.inc\"",
                          "GLOBAL g_lngCount AS LONG",
                          "FUNCTION PBMAIN () AS LONG",
                          "  LOCAL Text AS STRING",
                          "  Text = Add_One$(g_lngCount) + EXE.PATH$  ' a_comment",
                          "  g_lngCount = %MAX_ITEMS + _",
                          "      n_Total&   ' continued",
                          "  IF ISTRUE g_lngCount THEN CONTROL SET TEXT CB.HNDL, 1, Text",
                          "END FUNCTION",
                      }));
  dir.Put("lib_util.inc", Dos({
                              "%MAX_ITEMS = 10",
                              "FUNCTION Add_One$(BYVAL x AS DWORD)",
                              "  FUNCTION = FORMAT$(x + 1)",
                              "END FUNCTION",
                          }));
}

TEST(Dialect, OneFileListsItsNamesWhole) {
  TempDir dir;
  PutProgram(dir);
  const auto result = RunBinary(dir.path().string(), {"main.bas", "/d"});
  EXPECT_EQ(result.status, 0) << result.output;
  // Runs of one spelling in reading order: Text (6, 7), TEXT (10), Text (10).
  const std::vector<std::string> expected = {
      EntryLine("%MAX_ITEMS", {8}),     EntryLine("Add_One$()", {7}), EntryLine("g_lngCount", {4, 7, 8, 10}),
      EntryLine("n_Total&", {9}),       EntryLine("PBMAIN", {5}),     EntryLine("Text", {6, 7}),
      EntryLine("TEXT", {10}),          EntryLine("Text", {10}),
  };
  const std::string list = dir.Get("main.tw");
  EXPECT_EQ(EntryLines(list), expected);
  // The options say so, on the screen and in the summary report.
  const std::string options = "         Left Margin: 0      ArrayDim: No o/r   Dialect:   Windows";
  EXPECT_NE(result.output.find(options), std::string::npos) << result.output;
  EXPECT_NE(list.find(options + "\r\n"), std::string::npos);
}

TEST(Dialect, WithUpperCaseTheSpellingsMerge) {
  TempDir dir;
  PutProgram(dir);
  const auto result = RunBinary(dir.path().string(), {"main.bas", "/D", "/u"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> expected = {
      EntryLine("%MAX_ITEMS", {8}), EntryLine("ADD_ONE$()", {7}), EntryLine("G_LNGCOUNT", {4, 7, 8, 10}),
      EntryLine("N_TOTAL&", {9}),   EntryLine("PBMAIN", {5}),     EntryLine("TEXT", {6, 7, 10, 10}),
  };
  EXPECT_EQ(EntryLines(dir.Get("main.tw")), expected);
}

TEST(Dialect, WithPagesTheEntriesStandAsWithoutThem) {
  TempDir dir;
  PutProgram(dir);
  const auto result = RunBinary(dir.path().string(), {"main.bas", "/dialect", "/p"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string list = dir.Get("main.tw");
  size_t at = 0;
  for (const std::string& line : {EntryLine("%MAX_ITEMS", {8}), EntryLine("g_lngCount", {4, 7, 8, 10}),
                                  EntryLine("n_Total&", {9}), EntryLine("Text", {6, 7})}) {
    at = list.find("\r\n" + line + "\r\n", at);
    ASSERT_NE(at, std::string::npos) << line << "\n" << list;
  }
  EXPECT_EQ(list.find("g\r\n"), std::string::npos);
}

TEST(Dialect, AWholeProgramListsEachFilesLinesInItsGroup) {
  TempDir dir;
  PutProgram(dir);
  const auto result = RunBinary(dir.path().string(), {"main.bas", "/i", "/d"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> expected = {
      EntryLine("%MAX_ITEMS", {8}),
      EntryLine("  LIB_UTIL.INC", {1}),
      EntryLine("Add_One$()", {7}),
      EntryLine("  LIB_UTIL.INC", {2}),
      EntryLine("g_lngCount", {4, 7, 8, 10}),
      EntryLine("n_Total&", {9}),
      EntryLine("PBMAIN", {5}),
      EntryLine("Text", {6, 7}),
      EntryLine("TEXT", {10}),
      EntryLine("Text", {10}),
      EntryLine("x", {}),
      EntryLine("  LIB_UTIL.INC", {2, 3}),
  };
  EXPECT_EQ(EntryLines(dir.Get("main.tw")), expected);
}

// Without /d the same program is read as the DOS compiler's: the
// underscore parts names and the later words are names.
TEST(Dialect, WithoutTheSwitchTheProgramIsReadAsBefore) {
  TempDir dir;
  PutProgram(dir);
  const auto result = RunBinary(dir.path().string(), {"main.bas"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string list = dir.Get("main.tw");
  for (const std::string& line : {EntryLine("g", {4, 7, 8, 10}), EntryLine("lngCount", {4, 7, 8, 10}),
                                  EntryLine("COMPILE", {1}), EntryLine("ISTRUE", {10})}) {
    EXPECT_NE(list.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << list;
  }
  EXPECT_EQ(result.output.find("Dialect:"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
