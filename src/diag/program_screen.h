// The screen summary of a whole program (/i): the pieces of the
// single-file screen summary, in the same places, with counts of any size;
// the collection block names the main file and how many INClude files
// were read, and then each include that was not read (the first few; the
// summary report of the list names them all).
#pragma once

#include "state/run_state.h"

namespace tarnwick {

inline constexpr size_t kNotReadShownOnScreen = 3;

void ShowProgramCollectionSummary(RunState& rs);
void ShowProgramFilterSummary(RunState& rs);
void ShowProgramSortSummary(RunState& rs);
void ShowProgramClosingSummary(RunState& rs);

}  // namespace tarnwick
