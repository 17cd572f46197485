// How a window smaller than the 80 x 25 screen shows it: a terminal with
// fewer rows or columns, or a console buffer that small. The window shows
// the screen's first columns, row 25 on its last row, and above it as many
// rows of the text area as fit, the ones around the cursor. Every platform
// host places the screen in its window by these rules.
#pragma once

namespace tarnwick {

// The screen row on the window's top row, for a window of `window_rows`
// rows (2 to 24) with the cursor on screen row `cursor_row`: the cursor's
// row is the lowest text row shown until the text area's last row is.
int WindowTopRow(int cursor_row, int window_rows);

// The window row (from 1) that shows screen row `screen_row`, and the screen
// row that window row `window_row` shows, when the window's top row shows
// screen row `top`. Row 25 is always the window's last row; a text row
// above the window gives a row above 1, one below it the last row or one
// further down (the window always holds the cursor's row: WindowTopRow).
int WindowRowOf(int screen_row, int top, int window_rows);
int ScreenRowAt(int window_row, int top, int window_rows);

}  // namespace tarnwick
