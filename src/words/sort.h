/*
 * Sorts the run's word table in place.
 */
#pragma once

#include "state/run_state.h"

namespace tarnwick {

// A positive NonReservedCount must stay below Words.size(), or this raises a failure.
void SortWords(RunState& rs);

}  // namespace tarnwick
