#pragma once

#include "run/run_state.h"

namespace tarnwick {

void ShowSummaryHeading(RunState& rs);
void ShowCollectionSummary(RunState& rs);
void ShowFilterSummary(RunState& rs);
void ShowSortSummary(RunState& rs);
void ShowClosingSummary(RunState& rs);

}  // namespace tarnwick
