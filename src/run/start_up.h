// The start and the end of a run.
#pragma once

#include "run/run_state.h"

namespace tarnwick {

// Exit statuses of the program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

void StartUp(RunState& rs);
void ShowBanner(RunState& rs);
// Closes every file, pauses one second, empties the keyboard, ends the program.
[[noreturn]] void EndRun(RunState& rs, int status);

}  // namespace tarnwick
