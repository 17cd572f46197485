// Row 25 under /i: the status line of each pass with the labels, titles and
// columns of the single-file run, but with counters of any size. A counter
// wider than its field is shown whole; the field widens and what follows
// it moves right. The collecting line names the file being read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_state.h"
#include "words/status_line.h"

namespace tarnwick {

// `second` is shown only by the passes that have a second counter
// (collecting and writing).
void ShowProgramStatus(RunState& rs, Pass pass, std::string_view file_name, int64_t first, int64_t second);

// The updates of one pass's status line under /i, after every line or
// entry as in the single-file run. Where the screen is watched (a terminal
// draws it, a test records its changes) every update is drawn as it
// comes. Where it is not, nothing sees row 25 change until the screen is
// next read, so an update only keeps its values, and Settle draws the last
// ones kept: before anything can read the screen (a read that may wait, a
// wait for a key, a draw) and at the end of the pass; on the way out of a
// failure the destructor does it. The screen then shows exactly what
// drawing every update would have left, without a redraw a line.
class ProgramStatusUpdates {
 public:
  ProgramStatusUpdates(RunState& rs, Pass pass) : rs_(rs), pass_(pass), watched_(rs.screen().Watched()) {}
  ~ProgramStatusUpdates() { SettleQuietly(); }
  ProgramStatusUpdates(const ProgramStatusUpdates&) = delete;
  ProgramStatusUpdates& operator=(const ProgramStatusUpdates&) = delete;

  // The line names another file from now on.
  void Name(std::string_view file_name) {
    name_.assign(file_name);
    kept_ = true;
  }
  void Update(int64_t first, int64_t second) {
    first_ = first;
    second_ = second;
    kept_ = true;
    if (watched_) Settle();
  }
  void Settle() {
    if (!kept_) return;
    kept_ = false;
    ShowProgramStatus(rs_, pass_, name_, first_, second_);
  }

 private:
  void SettleQuietly() noexcept {
    try {
      Settle();
    } catch (...) {
      // The failure on its way is the one to report.
    }
  }

  RunState& rs_;
  const Pass pass_;
  const bool watched_;
  bool kept_ = false;
  std::string name_;
  int64_t first_ = 0;
  int64_t second_ = 0;
};

}  // namespace tarnwick
