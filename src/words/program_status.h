// Row 25 under /i: each pass's status line (words/status_line.h) with a
// whole program's counters, of any size, and the name of the file at work.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/run_state.h"
#include "words/status_line.h"

namespace tarnwick {

// `second` is shown only by the passes that have a second counter
// (collecting and writing).
inline void ShowProgramStatus(RunState& rs, Pass pass, std::string_view file_name, int64_t first, int64_t second) {
  ShowStatusRow(rs, pass, file_name, true, first, second);
}

// One pass's status line under /i, updated after every line or entry as in
// the run of one file: an update only keeps the counters in the run's
// status row, which the screen writes whenever anything looks at it.
class ProgramStatusLine {
 public:
  ProgramStatusLine(RunState& rs, Pass pass) : rs_(rs), pass_(pass) {}

  // The line names another file from now on; shown at once.
  void Name(std::string_view file_name) { ShowProgramStatus(rs_, pass_, file_name, first_, second_); }
  // The counters after a line or an entry. The cursor's push and pop around
  // the update would put it back where it stands; only the push's check of
  // the stack's depth remains.
  void Update(int64_t first, int64_t second) {
    if (rs_.CursorDepth >= status_line::kMaxCursorDepth) RaiseFailure(failure::kCursorStack, place::kCounterPushCursor);
    first_ = first;
    second_ = second;
    rs_.StatusLine.Keep(first, second, rs_.BgColor, rs_.FgColor);
  }

 private:
  RunState& rs_;
  const Pass pass_;
  int64_t first_ = 0;
  int64_t second_ = 0;
};

}  // namespace tarnwick
