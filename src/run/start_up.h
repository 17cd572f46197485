// The start and the end of a run.
#pragma once

#include "state/run_state.h"

namespace tarnwick {

// The program's exit statuses (kExitNormal, kExitFailure, kExitUsage) are
// those of console/host.h.

void StartUp(RunState& rs);
void ShowBanner(RunState& rs);
// Closes every file, pauses one second, empties the keyboard, ends the program.
[[noreturn]] void EndRun(RunState& rs, int status);

}  // namespace tarnwick
