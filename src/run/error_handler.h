#pragma once

#include "run/run_state.h"

namespace tarnwick {

// Reports the failure in rs.Failure and ends the run; never returns.
[[noreturn]] void GeneralErrorHandler(RunState& rs);

}  // namespace tarnwick
