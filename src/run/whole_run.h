// The run of a whole program (/i): the steps of the single-file run, with
// the collection, filter, sort, list and summaries of the whole program in
// place of those of one file. Chosen once, after the command line.
#pragma once

#include "state/run_state.h"

namespace tarnwick {

// The list was written, but an INClude file could not be read: a status of
// its own, so that a script notices.
inline constexpr int kExitIncludesNotRead = 3;

// Runs the rest of the run and ends the program.
[[noreturn]] void RunWholeProgram(RunState& rs);

}  // namespace tarnwick
