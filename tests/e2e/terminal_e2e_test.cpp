// The whole program in real terminals (tmux): sizes, colours, locales, the
// screen echo's pause, and the shell prompt after the end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/ansi_capture.h"
#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::CapturedRow;
using testing::ExpectColours;
using testing::FindRow;
using testing::ParseCapture;
using testing::RowGlyphs;
using testing::TempDir;
using testing::Tmux;

using testing::kBlueBg;
using testing::kBlueFg;
using testing::kBrownBg;
using testing::kYellowFg;

void CopyExample(const TempDir& dir) {
  std::filesystem::copy_file(std::string(TARNWICK_SOURCE_DIR) + "/examples/ledger.bas", dir.path() / "ledger.bas");
}


// After the end the prompt comes back below the last row written, in the
// terminal's own colours, with the cursor shown.
void ExpectPromptBelow(Tmux& tmux, const std::string& last_text) {
  ASSERT_TRUE(tmux.WaitForPromptBelow(last_text)) << "no prompt below " << last_text << "\n" << tmux.Capture();
  tmux.Type("echo DONE-$?");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("DONE-0"));
  const auto rows = ParseCapture(tmux.Capture(true));
  const int last = FindRow(rows, last_text);
  const int done = FindRow(rows, "DONE-0");
  ASSERT_GE(last, 0);
  EXPECT_GT(done, last);
  ExpectColours(rows[done], 6, -1, -1, "prompt row");
  EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1\n");
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    CopyExample(dir_);
  }
  TempDir dir_;
  // The tests' build of the program: its pauses move its clock on instead
  // of waiting (support/run_binary.h).
  const std::string binary_ = testing::kSimulatedClockBinary;
};

TEST_F(Terminal, ColoursAndTheEchoPauseAt80x25) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(binary_ + " ledger /s");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list"));
  auto rows = ParseCapture(tmux.Capture(true));
  testing::ExpectEchoPauseScreen(rows);
  if (HasFatalFailure()) return;

  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  ExpectPromptBelow(tmux, "Tarnwick finished.");
  EXPECT_NE(dir_.Get("ledger.tw").find("Screen:   No"), std::string::npos);  // quit at the pause
}

TEST_F(Terminal, BlackAndWhiteStatusLine) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(binary_ + " ledger /s /bw");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list"));
  const auto rows = ParseCapture(tmux.Capture(true));
  ASSERT_GE(rows.size(), 25u);
  ExpectColours(rows[24], 80, 30, 47, "status line");
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  ExpectPromptBelow(tmux, "Tarnwick finished.");
  // Without the echo the title bar stays on row 1. The pane is cleared
  // first, so that the wait below sees the second run's end, not the
  // first's.
  tmux.Run("clear");
  for (int tries = 0; tries < 100 && tmux.Capture().find("Tarnwick finished.") != std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(tmux.Capture().find("Tarnwick finished."), std::string::npos);
  tmux.Run(binary_ + " ledger /bw");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  const auto end = ParseCapture(tmux.Capture(true));
  ExpectColours(end[0], 80, 30, 47, "title bar");
  ExpectColours(end[21], 18, 37, 40, "normal text");
}

// NO_COLOR set and not empty: the colours of /bw; set but empty: as ever.
TEST_F(Terminal, NoColorDrawsAsBlackAndWhite) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run("NO_COLOR=1 " + binary_ + " ledger");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  auto end = ParseCapture(tmux.Capture(true));
  ExpectColours(end[0], 80, 30, 47, "title bar");
  ExpectColours(end[21], 18, 37, 40, "normal text");
  tmux.Run("clear");
  for (int tries = 0; tries < 100 && tmux.Capture().find("Tarnwick finished.") != std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  tmux.Run("NO_COLOR= " + binary_ + " ledger");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  end = ParseCapture(tmux.Capture(true));
  ExpectColours(end[21], 18, kYellowFg, kBlueBg, "normal text");
}

TEST_F(Terminal, LargerWindowGetsTheScreenAtItsTopLeft) {
  Tmux tmux(120, 40, dir_.path().string());
  tmux.Run(binary_ + " ledger");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  const auto rows = ParseCapture(tmux.Capture(true));
  EXPECT_EQ(FindRow(rows, "Tarnwick finished."), 21);
  ExpectColours(rows[0], 80, kBlueFg, kBrownBg, "title bar");
  ExpectColours(rows[21], 18, kYellowFg, kBlueBg, "normal text");
  if (rows[0].size() > 80) {
    EXPECT_EQ(rows[0][80].bg, -1);  // nothing drawn beyond column 80
  }
  ExpectPromptBelow(tmux, "Tarnwick finished.");
}

// 80 x 24: the final screen's 22 rows fit, so they end as drawn, colours
// and all; a window too small for them gets the whole final screen as text.
TEST_F(Terminal, SmallerWindowsStillEndReadable) {
  {
    Tmux tmux(80, 24, dir_.path().string());
    tmux.Run(binary_ + " ledger");
    ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.")) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitForPromptBelow("Tarnwick finished.")) << tmux.Capture();  // the program has ended
    const auto rows = ParseCapture(tmux.Capture(true));
    EXPECT_NE(RowGlyphs(rows[0]).find("Tarnwick Cross-Reference List for LEDGER.BAS"), std::string::npos);
    ExpectColours(rows[0], 80, kBlueFg, kBrownBg, "title bar");
    ExpectPromptBelow(tmux, "Tarnwick finished.");
  }
  {
    Tmux tmux(70, 20, dir_.path().string());
    tmux.Run(binary_ + " ledger");
    ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.")) << tmux.Capture();
    ExpectPromptBelow(tmux, "Tarnwick finished.");
    const std::string plain = tmux.Capture();
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    EXPECT_NE(plain.find("Printed:   56 unique, non-reserved words to LEDGER.TW"), std::string::npos);
  }
}

TEST_F(Terminal, CodePage437InBothLocales) {
  // One word with u-umlaut and sharp s (bytes 0x81, 0xE1): the echo of a
  // one-entry list pauses at once, showing it.
  dir_.Put("umlaut.bas", "Gr\x81\xe1" "e = 1\r\n");
  {
    Tmux tmux(80, 25, dir_.path().string());
    tmux.Run(binary_ + " umlaut /s");
    ASSERT_TRUE(tmux.WaitFor("press Q"));
    EXPECT_NE(tmux.Capture().find("Grüße"), std::string::npos);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  }
  {
    Tmux tmux(80, 25, dir_.path().string());
    tmux.Run("LANG=C LC_ALL=C " + binary_ + " umlaut /s");
    ASSERT_TRUE(tmux.WaitFor("press Q"));
    const std::string plain = tmux.Capture();
    EXPECT_NE(plain.find("GruBe"), std::string::npos);
    for (unsigned char c : plain) EXPECT_LT(c, 128) << "a byte beyond ASCII in the C locale";
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  }
}

// The list on standard output, into a pipe: the screen is drawn on
// standard error, the terminal, and the list reaches the reader whole.
TEST_F(Terminal, ListOnStandardOutputScreenOnTheTerminal) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(binary_ + " ledger - | grep -c 'non-reserved words'; echo DONE-$?");
  ASSERT_TRUE(tmux.WaitFor("DONE-0", 20)) << tmux.Capture();
  const std::string pane = tmux.Capture();
  EXPECT_NE(pane.find("Tarnwick finished."), std::string::npos) << pane;
  // The summary page of the list says it three times (compared, sorted,
  // printed).
  EXPECT_NE(pane.find("\n3\nDONE-0"), std::string::npos) << pane;
  EXPECT_FALSE(dir_.Exists("-"));
  EXPECT_FALSE(dir_.Exists("ledger.tw"));
}

// Quiet in a terminal, with the user's program and its real pauses: no
// screen is drawn and nothing waits, not even the echo's pause for a key.
TEST_F(Terminal, QuietDrawsNothingAndNeverWaits) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(std::string(testing::kUserBinary) + " ledger /s /q; echo DONE-$?");
  ASSERT_TRUE(tmux.WaitFor("DONE-0", 20)) << tmux.Capture();
  const std::string pane = tmux.Capture();
  EXPECT_EQ(pane.find("Tarnwick"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("Initializing"), std::string::npos) << pane;
  EXPECT_NE(dir_.Get("ledger.tw").find("Screen:   Yes"), std::string::npos);
  // A failure is still said.
  tmux.Run(std::string(testing::kUserBinary) + " nosuch /q; echo DONE-$?");
  ASSERT_TRUE(tmux.WaitFor("DONE-1", 20)) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("The file, NOSUCH.BAS was not found."), std::string::npos);
}

// Several sources in a terminal: each run draws its screen in turn, the
// last one's stays, with the prompt below it, and every list is written.
TEST_F(Terminal, SeveralSourcesRunOneAfterAnother) {
  for (const char* name : {"a.bas", "b.bas", "c.bas"}) {
    std::filesystem::copy_file(dir_.path() / "ledger.bas", dir_.path() / name);
  }
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(binary_ + " a.bas b.bas c.bas /p");
  ASSERT_TRUE(tmux.WaitFor("Cross-Reference List for C.BAS", 20)) << tmux.Capture();
  ExpectPromptBelow(tmux, "Tarnwick finished.");
  for (const char* list : {"a.tw", "b.tw", "c.tw"}) {
    EXPECT_NE(dir_.Get(list).find("Page   1"), std::string::npos) << list;
  }
}

// With the output going to a file nobody sees the prompts, so the echo's
// pauses go straight on even though the keyboard is a terminal.
TEST_F(Terminal, OutputToAFileNeverWaitsForAKey) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(binary_ + " ledger /s > screen.txt; echo DONE-$?");
  ASSERT_TRUE(tmux.WaitFor("DONE-0", 20));
  const std::string screen = dir_.Get("screen.txt");
  EXPECT_NE(screen.find("Tarnwick finished."), std::string::npos);
  EXPECT_EQ(screen.find('\x1b'), std::string::npos);
}

// A word holding ESC [ 3 1 m is shown as glyphs in the normal colours: the
// terminal turns nothing red.
TEST_F(Terminal, EscapeBytesInAWordAreShownNotObeyed) {
  dir_.Put("escape.bas", "A\x1b[31mB = 1\r\n");
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(binary_ + " escape /s");
  ASSERT_TRUE(tmux.WaitFor("press Q"));
  const auto rows = ParseCapture(tmux.Capture(true));
  const int row = FindRow(rows, "A\u2190[31mB");
  ASSERT_GE(row, 0) << tmux.Capture();
  ExpectColours(rows[row], 30, kYellowFg, kBlueBg, "the echoed word");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
}

}  // namespace
}  // namespace tarnwick
