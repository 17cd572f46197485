#pragma once

#include "run/run_state.h"

namespace tarnwick {

[[noreturn]] void ShowUsage(RunState& rs);

}  // namespace tarnwick
