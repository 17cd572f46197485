// The main job end to end: the built binary on small sources of our own,
// its list files compared byte for byte with lists worked out by hand from
// the rules (the date and the times masked), and its screen in a pipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/fake_host.h"
#include "support/fixture_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::DecodeFixture;
using testing::ReadFile;
using testing::RunBinary;
using testing::TempDir;

std::string FixturePath(const std::string& name) { return std::string(TARNWICK_FIXTURES) + "/list/" + name; }

// A readable fixture (see support/fixture_text.h) in which {SIZE} stands
// for the list file's own size as the summary's last line gives it: right-aligned
// in seven characters, digits grouped by thousands.
std::string ExpectedList(const std::string& name) {
  std::string bytes = DecodeFixture(ReadFile(FixturePath(name)));
  const size_t placeholder = bytes.find("{SIZE}");
  if (placeholder != std::string::npos) {
    const size_t size = bytes.size() - 6 + 7;
    std::string figure = std::to_string(size);
    if (size >= 1000) figure.insert(figure.size() - 3, ",");
    figure.insert(0, 7 - figure.size(), ' ');
    bytes.replace(placeholder, 6, figure);
  }
  return bytes;
}

std::string MaskClock(const std::string& text) {
  const std::string dated = std::regex_replace(text, std::regex("[0-9]{2}-[0-9]{2}-[0-9]{4}"), "MM-DD-YYYY");
  return std::regex_replace(dated, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
}

struct ListRun {
  testing::BinaryResult result;
  std::string list;
  std::string source_after;
};

ListRun RunOn(const std::string& source, const std::vector<std::string>& arguments, const std::string& list) {
  TempDir dir;
  std::filesystem::copy_file(FixturePath(source), dir.path() / source);
  ListRun run;
  run.result = RunBinary(dir.path().string(), arguments);
  run.list = dir.Get(list);
  run.source_after = dir.Get(source);
  return run;
}

TEST(ListFile, DefaultSwitchesAndTheScreenInAPipe) {
  const ListRun run = RunOn("basic.bas", {"basic"}, "basic.tw");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(MaskClock(run.list), ExpectedList("basic.tw.txt"));
  EXPECT_EQ(run.source_after, ReadFile(FixturePath("basic.bas")));
  const std::string times = "Times:     Start: hh:mm:ss  End: hh:mm:ss  Elapsed: hh:mm:ss";
  const std::string screen =
      "              Tarnwick Cross-Reference List for BASIC.BAS\n"
      "\n"
      "Options: Upper-case:  No     Screen:   No       Paginate:  No\n"
      "         Left Margin: 0      ArrayDim: No o/r\n"
      "\n"
      "Read:      11 lines from source file BASIC.BAS\n"
      "Found:     44 non-comment words.\n" +
      times + "\n\n" +
      "Compared:  44 non-comment words from source file BASIC.BAS\n"
      "Found:     35 non-reserved words (variables, labels, procedures)\n" +
      times + "\n\n" +
      "Sorted:    35 non-reserved words (variables, labels, procedures)\n" + times + "\n\n" +
      "Printed:   10 unique, non-reserved words to BASIC.TW\n" + times + "\n\n" +
      "Totals:    Start: hh:mm:ss  End: hh:mm:ss  Elapsed: hh:mm:ss\n"
      "\n"
      "Tarnwick finished.\n";
  EXPECT_EQ(MaskClock(run.result.output), screen);
}

TEST(ListFile, UpperCaseMergesSpellingsBehindTheMarginCommand) {
  const ListRun run = RunOn("basic.bas", {"basic.bas", "/u", "/l:5"}, "basic.tw");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(MaskClock(run.list), ExpectedList("upper.tw.txt"));
}

TEST(ListFile, PagesWithAnEntryContinuedOverABreak) {
  const ListRun run = RunOn("paged.bas", {"paged", "/p"}, "paged.tw");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(MaskClock(run.list), ExpectedList("paged.tw.txt"));
}

TEST(ListFile, EmptySource) {
  // With the calculated dimension an empty source gets a table of no
  // entries, which the word-table report explains; with "/w" it lists.
  const ListRun report = RunOn("empty.bas", {"empty"}, "empty.tw");
  EXPECT_EQ(report.result.status, 1);
  EXPECT_NE(report.result.errors.find("The word array dimension was too small."), std::string::npos);
  EXPECT_NE(report.result.errors.find("Try again using the /w:"), std::string::npos);

  const ListRun run = RunOn("empty.bas", {"empty", "/w:5"}, "empty.tw");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(MaskClock(run.list), ExpectedList("empty.tw.txt"));
}

}  // namespace
}  // namespace tarnwick
