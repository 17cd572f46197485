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
  ShowStatusRow(rs, rs.StatusLine, pass, file_name, true, first, second);
}

// One pass's status line under /i, updated after every line or entry as in
// the run of one file, by the same means: an update only keeps the
// counters, and the screen writes the row whenever anything looks at it.
// The pass holds the row, the pending cells of row 25 while it lasts, so
// that the counters it keeps after every line lie beside the pass's own
// values and not in the run state, whose every store the pass's loop would
// have to read back after.
class ProgramStatusLine {
 public:
  ProgramStatusLine(RunState& rs, Pass pass) : rs_(rs), pass_(pass), row_(rs.screen()) {}

  // The line names another file from now on; shown at once, with the
  // counters of the last update.
  void Name(std::string_view file_name);
  // The counters after a line or an entry. The cursor's push and pop around
  // the update would put it back where it stands; only the push's check of
  // the stack's depth remains.
  void Update(int64_t first, int64_t second) {
    if (rs_.CursorDepth >= status_line::kMaxCursorDepth) RaiseFailure(failure::kCursorStack, place::kCounterPushCursor);
    row_.Keep(first, second, rs_.BgColor, rs_.FgColor);
  }

 private:
  RunState& rs_;
  const Pass pass_;
  StatusRow row_;
};

}  // namespace tarnwick
