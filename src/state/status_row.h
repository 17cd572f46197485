// The counters of the status line on row 25, as the last update left them.
#pragma once

#include <cstdint>
#include <span>

#include "console/screen.h"

namespace tarnwick {

// The counters change after every line read, word kept, sort pass and entry
// written: thousands of times more often than anyone can look. So an update
// only keeps their values here, and the screen has them written into row 25
// whenever anything reads or draws it, writes on that row or clears it.
// What anyone sees is exactly what writing them at once would have shown;
// a run that nobody looks at formats them once.
class StatusCounters final : public Screen::PendingCells {
 public:
  static constexpr int kRow = 25;

  // Registers with the screen as the pending cells of row 25.
  explicit StatusCounters(Screen& screen);
  // Writes what is still pending and leaves the screen.
  ~StatusCounters();
  StatusCounters(const StatusCounters&) = delete;
  StatusCounters& operator=(const StatusCounters&) = delete;

  // The counters of one update: `first` at column 8 in the format "#####,"
  // and, when `two`, `second` at column 21 in "######,", in colours fg on
  // bg (folded as Screen::Color folds them). Every counter is a value from
  // 0 to 32,767, so its text always fills its field exactly and covers the
  // text of the one before.
  void Keep(int16_t first, int16_t second, bool two, int16_t fg, int16_t bg) {
    pending_ = true;
    two_ = two;
    first_ = first;
    second_ = second;
    fg_ = fg;
    bg_ = bg;
    screen_.PendingCellsChanged();
  }
  // Whether the counters kept last still wait to be written into the row.
  bool Pending() const { return pending_; }

 private:
  void WriteCells(std::span<Screen::Cell, Screen::kCols> cells) override;

  Screen& screen_;
  bool pending_ = false;
  bool two_ = false;
  int16_t first_ = 0;
  int16_t second_ = 0;
  int16_t fg_ = 0;
  int16_t bg_ = 0;
};

}  // namespace tarnwick
