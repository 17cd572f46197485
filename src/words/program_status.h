// Row 25 under /i: the status line of each pass with the labels, titles and
// columns of the single-file run, but with counters of any size. A counter
// wider than its field is shown whole; the field widens and what follows
// it moves right. The collecting line names the file being read.
#pragma once

#include <cstdint>
#include <string_view>

#include "run/run_state.h"
#include "words/status_line.h"

namespace tarnwick {

// `second` is shown only by the passes that have a second counter
// (collecting and writing).
void ShowProgramStatus(RunState& rs, Pass pass, std::string_view file_name, int64_t first, int64_t second);

}  // namespace tarnwick
