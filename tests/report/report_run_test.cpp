// Whole runs of the program, checked at the list file and the screen.
#include <gtest/gtest.h>

#include <regex>

#include "support/fake_host.h"
#include "support/fixture_text.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::TempDir;

std::string Fixture(const std::string& name) {
  return testing::DecodeFixture(testing::ReadFile(std::string(TARNWICK_FIXTURES) + "/report/" + name));
}

const std::string kSource = "alpha = beta + 1\r\nBeta = alpha\r\n";

TEST(ReportRun, ListFileWithoutOptions) {
  TempDir dir;
  dir.Put("prog.bas", kSource);
  FakeHost host(dir.path().string());
  ASSERT_EQ(host.Run({"prog", "/w:50"}), 0);
  const std::string expected = Fixture("plain.tw.txt");
  ASSERT_EQ(expected.size(), 1497u);  // the figure in its last line
  EXPECT_EQ(dir.Get("prog.tw"), expected);
  EXPECT_EQ(host.screen().RowText(22).substr(0, 19), "Tarnwick finished. ");
  EXPECT_EQ(host.screen().Row(), 22);
  EXPECT_EQ(host.screen().Column(), 19);
  EXPECT_EQ(host.screen().RowText(25), std::string(80, ' '));
}

TEST(ReportRun, PagesUpperCaseAndLeftMargin) {
  TempDir dir;
  dir.Put("prog.bas", kSource);
  FakeHost host(dir.path().string());
  ASSERT_EQ(host.Run({"prog", "/p", "/u", "/l:5", "/w:50"}), 0);
  const std::string expected = Fixture("paged.tw.txt");
  ASSERT_EQ(expected.size(), 1664u);
  EXPECT_EQ(dir.Get("prog.tw"), expected);
}

// The echo starts on row 16 below the sort summary; the pause of the last
// entry is answered, and the closing summary follows the echo, scrolling
// the screen up by one row for its last line.
TEST(ReportRun, ScreenEchoThenClosingSummary) {
  TempDir dir;
  dir.Put("prog.bas", kSource);
  FakeHost host(dir.path().string());
  ASSERT_EQ(host.Run({"prog", "/s", "/w:50"}), 0);
  const Screen& screen = host.screen();
  EXPECT_EQ(screen.RowText(14).substr(0, 18), "Times:     Start: ");
  EXPECT_EQ(screen.RowText(15).substr(0, 33), "alpha                   1     2  ");
  EXPECT_EQ(screen.RowText(16).substr(0, 27), "beta                    1  ");
  EXPECT_EQ(screen.RowText(17).substr(0, 27), "Beta                    2  ");
  EXPECT_EQ(screen.RowText(18), std::string(80, ' '));  // the prompt, cleared
  EXPECT_EQ(screen.RowText(19).substr(0, 52), "Printed:   3 unique, non-reserved words to PROG.TW  ");
  EXPECT_EQ(screen.RowText(22).substr(0, 18), "Totals:    Start: ");
  EXPECT_EQ(screen.RowText(23), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(24).substr(0, 19), "Tarnwick finished. ");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.Column(), 19);
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(host.waits, 1);
  EXPECT_NE(dir.Get("prog.tw").find("Screen:   Yes"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
