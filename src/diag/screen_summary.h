#pragma once

#include <string_view>

#include "console/line_sink.h"
#include "state/run_state.h"

namespace tarnwick {

void ShowSummaryHeading(RunState& rs);
void ShowCollectionSummary(RunState& rs);
void ShowFilterSummary(RunState& rs);
void ShowSortSummary(RunState& rs);
void ShowClosingSummary(RunState& rs);

// The shape every pass's summary on screen has, for the single-file run
// and the whole program alike: a row between, the pass's own lines (given
// by `lines`), its times from `start` to `end`, any `after` lines, and a
// pause of one second.
using SummaryLines = void (*)(LineSink& out, const RunState& rs);
void ShowPassSummary(RunState& rs, SummaryLines lines, std::string_view start, std::string_view end,
                     SummaryLines after = nullptr);
// The closing summary around its `printed` line: the list's times, the
// totals and "Tarnwick finished.", with the status row blanked.
void ShowClosingRows(RunState& rs, SummaryLines printed);

}  // namespace tarnwick
