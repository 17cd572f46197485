#pragma once

#include "state/run_state.h"

namespace tarnwick {

// Shows the usage screen and ends the program with `status`.
[[noreturn]] void ShowUsage(RunState& rs, int status);

}  // namespace tarnwick
