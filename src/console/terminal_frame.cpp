/*
 * Compares the screen with a copy of what was last sent and returns escape sequences for the
 * difference. Next first settles the window's top row, then draws the changed cells, then places
 * the cursor. A change of size or top row clears valid_, which makes the next frame clear the
 * terminal and redraw each visible cell.
 */
#include "console/terminal_frame.h"

#include <algorithm>

#include "console/screen_window.h"

namespace tarnwick {
namespace {

// ANSI numbers its eight colours with red and blue swapped against ours.
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Starts from a reset, so the result never depends on the attribute before it. Foreground 30 on
// background 1 gives 0;93;44;5. kDefaultColor has the blink bit set too, hence the separate test
// for it.
std::string Attribute(const Screen::Cell& cell) {
  std::string sgr = "\x1b[0";
  if (cell.fg != Screen::kDefaultColor) sgr += ";" + std::to_string(AnsiForeground(cell.fg & 15));
  if (cell.bg != Screen::kDefaultColor) sgr += ";" + std::to_string(AnsiBackground(cell.bg));
  if (cell.fg != Screen::kDefaultColor && (cell.fg & Screen::kBlink)) sgr += ";5";
  return sgr + "m";
}

void MoveTo(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

}  // namespace

int AnsiForeground(int color) { return (color < 8 ? 30 : 90) + kAnsiOrder[color & 7]; }
int AnsiBackground(int color) { return 40 + kAnsiOrder[color & 7]; }

void TerminalFrame::SetTerminalSize(int rows, int cols) {
  if (rows != rows_ || cols != cols_) valid_ = false;
  rows_ = std::max(rows, 2);
  cols_ = std::max(cols, 1);
}

int TerminalFrame::TopRow(const Screen& screen) const {
  return Windowed() ? WindowTopRow(screen.Row(), rows_) : 1;
}

std::string TerminalFrame::Next(const Screen& screen) {
  std::string out;
  std::string attribute;  // the attribute in force while this frame is drawn
  const int top = TopRow(screen);
  // shown_ is indexed by screen row, so it cannot tell that a row moved on the terminal.
  if (top != top_) valid_ = false;
  top_ = top;
  const int visible_cols = std::min(cols_, Screen::kCols);
  const int text_rows = Windowed() ? rows_ - 1 : std::min(rows_, Screen::kRows);

  // Terminal row t shows screen row `row`.
  auto draw_row = [&](int t, int row) {
    int next_col = -1;
    for (int c = 1; c <= visible_cols; ++c) {
      const Screen::Cell& cell = screen.At(row, c);
      Screen::Cell& shown = shown_[(row - 1) * Screen::kCols + (c - 1)];
      if (valid_ && shown == cell) continue;
      if (out.empty()) out = "\x1b[?25l\x1b[?7l";
      // A glyph leaves the cursor on the next column, so a run of changed cells needs one move
      // only.
      if (next_col != c) MoveTo(out, t, c);
      if (std::string a = Attribute(cell); a != attribute) {
        out += a;
        attribute = std::move(a);
      }
      AppendGlyph(out, cell.ch, glyphs_);
      shown = cell;
      next_col = c + 1;
    }
  };
  if (!valid_) out = "\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
  for (int t = 1; t <= text_rows; ++t) draw_row(t, Windowed() ? ScreenRowAt(t, top, rows_) : t);
  if (Windowed()) draw_row(rows_, Screen::kRows);
  valid_ = true;

  const int row = screen.Row();
  // Column 81, reached after the last cell of row 25, is shown on the last visible column.
  const int col = std::min(screen.Column(), visible_cols);
  const int t = Windowed() ? WindowRowOf(row, top, rows_) : row;
  if (!out.empty() || row != shown_row_ || col != shown_col_ || screen.CursorVisible() != shown_visible_) {
    if (out.empty()) out = "\x1b[?25l";
    out += "\x1b[?7h";
    // With ShowTopRows on a short terminal the cursor's row may lie below the last one.
    if (t >= 1 && t <= rows_) MoveTo(out, t, col);
    if (screen.CursorVisible()) out += "\x1b[?25h";
    shown_row_ = row;
    shown_col_ = col;
    shown_visible_ = screen.CursorVisible();
  }
  return out;
}

}  // namespace tarnwick
