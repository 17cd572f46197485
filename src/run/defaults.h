#pragma once

#include "run/run_state.h"

namespace tarnwick {

// The defaults file, in the current directory.
inline constexpr const char* kDefaultsFileName = "tarnwick.def";

void ReadDefaults(RunState& rs);
void SizeWordTable(RunState& rs);

}  // namespace tarnwick
