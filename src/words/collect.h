/*
 * Declares the pass that reads the source into rs.Words.
 */
#pragma once

#include "state/run_state.h"

namespace tarnwick {

// WordArrayDim must be at least 1, or it raises; closes kSourceFile after reading.
void CollectWords(RunState& rs);

}  // namespace tarnwick
