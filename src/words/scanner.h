#pragma once

#include "run/run_state.h"

namespace tarnwick {

// Cuts rs.SourceLine into words and stores each with rs.LineCount.
void ScanLine(RunState& rs);

}  // namespace tarnwick
