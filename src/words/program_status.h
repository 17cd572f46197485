// Row 25 under /i: the status line of each pass with the labels, titles and
// columns of the single-file run, but with counters of any size. A counter
// wider than its field is shown whole; the field widens and what follows
// it moves right. The collecting line names the file being read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/run_state.h"
#include "words/status_line.h"

namespace tarnwick {

// `second` is shown only by the passes that have a second counter
// (collecting and writing).
void ShowProgramStatus(RunState& rs, Pass pass, std::string_view file_name, int64_t first, int64_t second);

// The row ShowProgramStatus writes, 80 characters at the most.
std::string ProgramStatusText(Pass pass, std::string_view file_name, int64_t first, int64_t second);

// One pass's status line under /i, updated after every line or entry as in
// the single-file run, by the same means (words/status_counters.h): an
// update only keeps the counters, and the screen has the row written
// whenever anything reads or draws it, writes on that row or clears it.
// What anyone sees is exactly what writing every update at once would
// have shown. The row is kept whole, not two fields: a counter of any
// size widens its field and moves what follows.
class ProgramStatusLine final : public Screen::PendingCells {
 public:
  // Becomes the pending cells of row 25 for the pass.
  ProgramStatusLine(RunState& rs, Pass pass);
  ~ProgramStatusLine();
  ProgramStatusLine(const ProgramStatusLine&) = delete;
  ProgramStatusLine& operator=(const ProgramStatusLine&) = delete;

  // The line names another file from now on; shown at once.
  void Name(std::string_view file_name);
  // The counters after a line or an entry. The cursor's push and pop around
  // the update would put it back where it stands; only the push's check of
  // the stack's depth remains.
  void Update(int64_t first, int64_t second) {
    if (rs_.CursorDepth >= status_line::kMaxCursorDepth) RaiseFailure(failure::kCursorStack, place::kCounterPushCursor);
    first_ = first;
    second_ = second;
    fg_ = static_cast<uint8_t>(rs_.BgColor & 31);
    bg_ = static_cast<uint8_t>(rs_.FgColor & 7);
    pending_ = true;
    rs_.screen().PendingCellsChanged();
  }

 private:
  void WriteCells(std::span<Screen::Cell, Screen::kCols> cells) override;

  RunState& rs_;
  const Pass pass_;
  std::string name_;
  bool pending_ = false;
  int64_t first_ = 0;
  int64_t second_ = 0;
  uint8_t fg_ = 0;
  uint8_t bg_ = 0;
};

}  // namespace tarnwick
