/*
 * The leave row, the plan and the text lines all start from LastUsedRow, which scans upward from
 * the bottom for a row that is not blank.
 */
#include "console/final_screen.h"

#include <algorithm>

#include "console/host.h"

namespace tarnwick {
namespace {

bool BlankRow(const Screen& screen, int row) {
  for (int c = 1; c <= Screen::kCols; ++c) {
    if (screen.At(row, c).ch != ' ') return false;
  }
  return true;
}

}  // namespace

int LastUsedRow(const Screen& screen) {
  int last = Screen::kRows;
  while (last > 0 && BlankRow(screen, last)) --last;
  return last;
}

int LeaveRow(const Screen& screen, int window_rows) {
  // The window limit is applied last: last row 20 in a 10-row window gives 10.
  return std::min(std::max(LastUsedRow(screen), 1), window_rows);
}

FinalScreenPlan PlanFinalScreen(const Screen& screen, int window_rows, int window_cols) {
  FinalScreenPlan plan;
  plan.last_row = LastUsedRow(screen);
  plan.small = window_rows < Screen::kRows || window_cols < Screen::kCols;
  // Strictly more rows, because the prompt needs one: last row 24 fits a 25-row window, last row
  // 25 does not.
  plan.fits = window_cols >= Screen::kCols && window_rows > plan.last_row;
  return plan;
}

std::vector<std::string> FinalScreenLines(const Screen& screen) {
  std::vector<std::string> lines;
  const int last = LastUsedRow(screen);
  for (int r = 1; r <= last; ++r) {
    std::string row = screen.RowText(r);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, erasing everything.
    row.erase(row.find_last_not_of(' ') + 1);
    lines.push_back(std::move(row));
  }
  return lines;
}

PlainStream PlainFinalScreenStream(int exit_status) {
  return exit_status == kExitFailure ? PlainStream::kError : PlainStream::kOutput;
}

std::string OutputFailureText(std::string_view reason) {
  return "tarnwick: cannot write to standard output: " + std::string(reason) + "\n";
}

}  // namespace tarnwick
