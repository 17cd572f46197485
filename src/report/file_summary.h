#pragma once

#include "run/run_state.h"

namespace tarnwick {

void WriteFileSummary(RunState& rs);

}  // namespace tarnwick
