/*
 * Declares the step that puts the run's word table in upper-case key order.
 */
#pragma once

#include "run/run_state.h"

namespace tarnwick {

void SortWords(RunState& rs);

}  // namespace tarnwick
