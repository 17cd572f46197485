// How every platform host leaves the screen when the program ends, and
// where the plain final screen goes when the output is not a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace tarnwick {

// The last screen row that holds a character other than a blank; 0 for a
// blank screen.
int LastUsedRow(const Screen& screen);

// The window row (from 1) below which the prompt comes back when a signal or
// Ctrl-C ends the program in a window of `window_rows` rows: the last row
// drawn, which is the last used row (row 1 on a blank screen), or the
// window's last row when the window has fewer rows.
int LeaveRow(const Screen& screen, int window_rows);

// What a host does with the final screen in a window (a terminal, a console
// buffer) of `window_rows` x `window_cols`.
struct FinalScreenPlan {
  int last_row = 0;    // the last used row
  bool small = false;  // the window is smaller than 80 x 25
  // The window has all 80 columns and a row below the last used one, for
  // the prompt: the final screen can be seen whole, colours and all.
  bool fits = false;

  // A small window that fits shows the screen's first rows as they are.
  bool ShowTopRows() const { return small && fits; }
  // A small window that does not fit is cleared and gets the final screen
  // again as lines of text (FinalScreenLines), which scroll, so the summary
  // can still be read and scrolled back to.
  bool WriteAsLines() const { return small && !fits; }
  // Otherwise the prompt comes back below this screen row, which is also
  // the window row.
  int PromptRow() const { return last_row > 1 ? last_row : 1; }
};
FinalScreenPlan PlanFinalScreen(const Screen& screen, int window_rows, int window_cols);

// The final screen as lines of text: rows 1 to the last used row, each
// without its trailing blanks, as the screen's bytes (a host shows each in
// its glyphs and ends it as its window ends a line).
std::vector<std::string> FinalScreenLines(const Screen& screen);

// With the output not a terminal, the final screen is written once, as
// plain text (Screen::PlainText), at the end. A run that ends in a report
// (exit status kExitFailure: a file not found, a table too small, any
// failure) writes it to standard error and leaves standard output empty, so
// that a script which keeps the output sees the failure; every other end,
// the usage screen included, writes it to standard output.
enum class PlainStream { kOutput, kError };
PlainStream PlainFinalScreenStream(int exit_status);

// The line on standard error when writing to standard output failed (a
// full disk, a closed pipe): the program then ends with kExitFailure.
std::string OutputFailureText(std::string_view reason);

}  // namespace tarnwick
