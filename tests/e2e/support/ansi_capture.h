// Reads back what tmux's capture-pane -e gives: the text of every cell with
// its colours, so a test can check colours cell by cell.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::testing {

struct CapturedCell {
  std::string glyph = " ";  // one UTF-8 character
  int fg = -1;              // SGR colour 30-37 / 90-97; -1 the terminal's own
  int bg = -1;              // SGR colour 40-47 / 100-107; -1 the terminal's own
  bool blink = false;
};

using CapturedRow = std::vector<CapturedCell>;

std::vector<CapturedRow> ParseCapture(const std::string& capture);

// The glyphs of a row as one text, right-trimmed.
std::string RowGlyphs(const CapturedRow& row);

// The index of the first row holding `text`; -1 when none does.
int FindRow(const std::vector<CapturedRow>& rows, const std::string& text);

// Expects the first `count` cells of a row in these colours (SGR numbers);
// reports the first cell that is not, named by `what`.
void ExpectColours(const CapturedRow& row, int count, int fg, int bg, const std::string& what);

// The program's colours as SGR numbers: its text yellow on blue, the status
// line blue on brown.
inline constexpr int kBlueFg = 34, kBrownBg = 43, kYellowFg = 93, kBlueBg = 44;

// Expects the screen of the echo's pause while the example's list is
// written: row 25 the writing pass's status line in its colours, and the
// prompt's row in the echo's colours.
void ExpectEchoPauseScreen(const std::vector<CapturedRow>& rows);

}  // namespace tarnwick::testing
