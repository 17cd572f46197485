// Turns the virtual screen into the escape sequences that bring a real
// terminal up to date, sending only the cells that changed.
//
// The vocabulary, all of it:
//   ESC[r;cH      cursor to row r, column c
//   ESC[0;F;B[;5]m  one whole attribute: foreground F (30-37, 90-97),
//                 background B (40-47), blinking; ESC[0m the terminal's own
//                 colours
//   ESC[?25l/h    hide / show the cursor (hidden while a frame is drawn)
//   ESC[?7l/h     autowrap off / on (off while drawing, so writing the last
//                 cell never scrolls)
//   ESC[2J        clear the whole terminal (before the first frame)
// A terminal smaller than 80 x 25 shows a window of the screen: the first
// columns, row 25 on its last row, and above it the rows of the text area
// around the cursor (or, once asked to, just the screen's first rows).
#pragma once

#include <array>
#include <string>

#include "console/glyphs.h"
#include "console/screen.h"

namespace tarnwick {

// The SGR parameters of a colour: 0 black, 1 blue, ... 14 yellow, 15 white.
int AnsiForeground(int color);
int AnsiBackground(int color);

class TerminalFrame {
 public:
  explicit TerminalFrame(GlyphSet glyphs) : glyphs_(glyphs) {}

  void SetTerminalSize(int rows, int cols);
  bool Small() const { return rows_ < Screen::kRows || cols_ < Screen::kCols; }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // From now on show the screen's first rows as they are, without the
  // window around the cursor: for a final screen that fits the terminal.
  void ShowTopRows() {
    top_only_ = true;
    valid_ = false;
  }
  // Forget what the terminal shows: the next frame redraws every cell.
  void Invalidate() { valid_ = false; }
  // The bytes to send; empty when nothing changed.
  std::string Next(const Screen& screen);

 private:
  int TopRow(const Screen& screen) const;
  bool Windowed() const { return rows_ < Screen::kRows && !top_only_; }

  GlyphSet glyphs_;
  int rows_ = Screen::kRows;
  int cols_ = Screen::kCols;
  bool valid_ = false;
  bool top_only_ = false;
  int top_ = 1;
  std::array<Screen::Cell, Screen::kRows * Screen::kCols> shown_{};
  int shown_row_ = 0, shown_col_ = 0;
  bool shown_visible_ = false;
};

}  // namespace tarnwick
