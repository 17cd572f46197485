#pragma once

#include "run/run_state.h"

namespace tarnwick {

void ReadDefaults(RunState& rs);
void SizeWordTable(RunState& rs);

}  // namespace tarnwick
