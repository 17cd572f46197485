/*
 * Checks the escape text that TerminalFrame::Next makes from a Screen. Each test writes to the
 * screen, calls Next and searches the result for the cursor moves, colours and text it must or
 * must not hold. A frame remembers what it has sent, so the order of the calls matters: a second
 * Next gives only what changed since the first.
 */
#include "console/terminal_frame.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

constexpr const char* kEsc = "\x1b";

TEST(TerminalFrame, ColourNumbersMapToAnsi) {
  // Ours: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey, +8 bright.
  const int fg[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  // The two numberings swap the lowest and the third bit: 1 (blue) is ANSI 4, hence 34, and 6
  // (brown) is ANSI 3, hence 33. Bright colours count from 90 instead of 30.
  for (int c = 0; c < 16; ++c) EXPECT_EQ(AnsiForeground(c), fg[c]) << c;
  const int bg[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(AnsiBackground(c), bg[c]) << c;
}

TEST(TerminalFrame, FirstFrameClearsThenOnlyChangesAreSent) {
  Screen screen;
  TerminalFrame frame(GlyphSet::kUtf8);
  screen.Color(14 + Screen::kBlink, 1);
  screen.Locate(10, 18);
  screen.Write("...");
  const std::string first = frame.Next(screen);
  EXPECT_NE(first.find(std::string(kEsc) + "[2J"), std::string::npos);
  // 0 resets, 93 is foreground 14, 44 is background 1 and 5 comes from kBlink.
  EXPECT_NE(first.find(std::string(kEsc) + "[0;93;44;5m..."), std::string::npos);
  EXPECT_EQ(frame.Next(screen), "");  // nothing changed
  screen.Locate(10, 30);
  screen.Write("x");
  const std::string diff = frame.Next(screen);
  // The changed cell gets its own cursor move and its full colour again. The dots at columns 18 to
  // 20 are unchanged, so they must be absent.
  EXPECT_NE(diff.find(std::string(kEsc) + "[10;30H" + kEsc + "[0;93;44;5mx"), std::string::npos);
  EXPECT_EQ(diff.find("..."), std::string::npos);

  screen.Color(7, 0);
  screen.Locate(25, 80);
  screen.Write("\x1b");  // an ESC byte in a source word is shown as its glyph
  const std::string second = frame.Next(screen);
  EXPECT_EQ(second.find("[2J"), std::string::npos);
  EXPECT_NE(second.find(std::string(kEsc) + "[?7l"), std::string::npos);  // last cell: no wrap
  EXPECT_NE(second.find(std::string(kEsc) + "[25;80H" + kEsc + "[0;37;40m\xe2\x86\x90"), std::string::npos);
  // A raw ESC from the text would stand right before the next sequence's own ESC.
  EXPECT_EQ(second.find("\x1b\x1b"), std::string::npos);
}

TEST(TerminalFrame, SmallTerminalShowsRow25OnItsLastRow) {
  Screen screen;
  TerminalFrame frame(GlyphSet::kAscii);
  frame.SetTerminalSize(24, 80);
  ASSERT_TRUE(frame.Small());
  screen.Locate(25, 1);
  screen.Write("status");
  screen.Locate(22, 1);
  screen.Write("finished");
  const std::string out = frame.Next(screen);
  EXPECT_NE(out.find(std::string(kEsc) + "[24;1Hstatus"), std::string::npos);
  EXPECT_NE(out.find(std::string(kEsc) + "[21;1H"), std::string::npos);  // row 22 shown on row 21
}

TEST(TerminalFrame, SmallTerminalCanShowTheFirstRowsAsTheyAre) {
  Screen screen;
  TerminalFrame frame(GlyphSet::kAscii);
  frame.SetTerminalSize(24, 80);
  screen.Locate(1, 1);
  screen.Write("title");
  screen.Locate(25, 1);
  screen.Write("status");
  screen.Locate(22, 1);
  frame.Next(screen);  // the window around the cursor: row 1 is not shown
  frame.ShowTopRows();
  const std::string out = frame.Next(screen);
  EXPECT_NE(out.find(std::string(kEsc) + "[2J"), std::string::npos);  // drawn anew
  EXPECT_NE(out.find(std::string("[2J") + kEsc + "[1;1H"), std::string::npos);  // row 1 at the top
  // The title has not changed since the first Next, so finding it again shows that ShowTopRows
  // forces a full redraw.
  EXPECT_NE(out.find("title"), std::string::npos);
  EXPECT_EQ(out.find("status"), std::string::npos);  // row 25 does not fit
  EXPECT_NE(out.find(std::string(kEsc) + "[22;1H"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
