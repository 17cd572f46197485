#pragma once

#include <string_view>

#include "console/line_sink.h"
#include "state/run_state.h"

namespace tarnwick {

// The summary on screen, for the run of one file and for a whole program
// (/i) alike, with the counts each keeps (report/summary_lines.h).
void ShowSummaryHeading(RunState& rs);
void ShowCollectionSummary(RunState& rs);
void ShowFilterSummary(RunState& rs);
void ShowSortSummary(RunState& rs);
// The list's "Printed:" line and times, the totals and "Tarnwick
// finished.", with the status row blanked.
void ShowClosingSummary(RunState& rs);

// The shape every pass's summary on screen has: a row between, the pass's own lines (given
// by `lines`), its times from `start` to `end`, any `after` lines, and a
// pause of one second.
using SummaryLines = void (*)(LineSink& out, const RunState& rs);
void ShowPassSummary(RunState& rs, SummaryLines lines, std::string_view start, std::string_view end,
                     SummaryLines after = nullptr);
}  // namespace tarnwick
