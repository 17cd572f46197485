/*
 * Maps rows between the screen and a shorter window: WindowTopRow picks the top row, and the other
 * two convert with it.
 */
#include "console/screen_window.h"

#include <algorithm>

#include "console/screen.h"

namespace tarnwick {

int WindowTopRow(int cursor_row, int window_rows) {
  const int text_rows = window_rows - 1;  // the last window row shows row 25
  const int cursor = std::min(cursor_row, Screen::kTextRows);
  // With 10 window rows, 9 show text: cursor row 15 gives top 7, and row 25 gives 16.
  return std::clamp(cursor - text_rows + 1, 1, Screen::kTextRows - text_rows + 1);
}

int WindowRowOf(int screen_row, int top, int window_rows) {
  return screen_row == Screen::kRows ? window_rows : screen_row - top + 1;
}

int ScreenRowAt(int window_row, int top, int window_rows) {
  return window_row == window_rows ? Screen::kRows : top + window_row - 1;
}

}  // namespace tarnwick
