#pragma once

#include "state/run_state.h"

namespace tarnwick {

// Reports the failure in rs.Failure and ends the run with the failure exit
// status; never returns, and raises nothing on the way.
//   9, 242  the word-table report: memory block and a "/w:" suggestion;
//   14      the string-space report: memory block and advice to split the file;
//   others  the fatal error display.
[[noreturn]] void GeneralErrorHandler(RunState& rs);

}  // namespace tarnwick
