/*
 * Declares the pass that scans the source line by line.
 */
#pragma once

#include "run/run_state.h"

namespace tarnwick {

// Raises a failure when WordArrayDim is below 1; closes kSourceFile.
void CollectWords(RunState& rs);

}  // namespace tarnwick
