// Row 25: the status line of the pass at work, and the cursor stack that
// keeps the rest of the screen undisturbed while it is updated.
#pragma once

#include <cstdint>

#include "run/run_state.h"

namespace tarnwick {

enum class Pass { kCollecting, kComparing, kSorting, kWriting };

void PushCursor(RunState& rs);
void PopCursor(RunState& rs);
void ClearRow(RunState& rs, int16_t row, int16_t fg, int16_t bg);
void ShowStatusLine(RunState& rs, Pass pass);
// Rewrites the counters of the pass: collecting LineCount and WordIndex,
// comparing KeptCount, sorting SortPassNumber, writing PageNumber and
// UniqueWordsPrinted. It runs after every line, word and entry, so the
// counters are kept by rs.StatusLine and written into the row when the
// screen is next looked at.
void UpdateStatusLine(RunState& rs, Pass pass);

}  // namespace tarnwick
