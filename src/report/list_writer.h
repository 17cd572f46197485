#pragma once

#include "run/run_state.h"

namespace tarnwick {

void WriteList(RunState& rs);

}  // namespace tarnwick
