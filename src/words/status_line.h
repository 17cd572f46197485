// Row 25: the status line of the pass at work (state/status_row.h), and the
// cursor stack that keeps the rest of the screen undisturbed while it is
// drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/failure.h"
#include "base/failure_places.h"
#include "state/run_state.h"
#include "state/status_row.h"

namespace tarnwick {

// The status line's row, the bottom one of the screen.
inline constexpr int16_t kStatusRow = StatusRow::kRow;

enum class Pass { kCollecting, kComparing, kSorting, kWriting };

void PushCursor(RunState& rs);
void PopCursor(RunState& rs);
void ClearRow(RunState& rs, int16_t row, int16_t fg, int16_t bg);
// Draws the row of `pass` now, in the reverse of the normal colours,
// naming `name`, with the counters `first` and `second` when
// `with_counters` (blank fields when not); `row` keeps them until the next
// update.
void ShowStatusRow(RunState& rs, StatusRow& row, Pass pass, std::string_view name, bool with_counters, int64_t first,
                   int64_t second);
// The row of a pass of the run of one file, naming the source (the list
// file while the list is written); its counters follow at the first update.
void ShowStatusLine(RunState& rs, Pass pass);

namespace status_line {

inline constexpr int16_t kMaxCursorDepth = 10;

// The counters each pass shows: the first at column 8, the second, if
// any, at column 21.
struct PassCounters {
  int16_t RunState::*first;
  int16_t RunState::*second;
};

inline constexpr std::array<PassCounters, 4> kPassCounters = {{
    {&RunState::LineCount, &RunState::WordIndex},            // collecting
    {&RunState::KeptCount, nullptr},                         // comparing
    {&RunState::SortPassNumber, nullptr},                    // sorting
    {&RunState::PageNumber, &RunState::UniqueWordsPrinted},  // writing
}};

}  // namespace status_line

// Rewrites the counters of the pass. It runs after every line, word, sort
// pass and entry, so it is inline, and the counters are only kept by
// rs.StatusLine, to be written into the row when the screen is next looked
// at. The cursor's push and pop around the update would then put it back
// where it stands, so only the push's check of the stack's depth remains.
inline void UpdateStatusLine(RunState& rs, Pass pass) {
  if (rs.CursorDepth >= status_line::kMaxCursorDepth) RaiseFailure(failure::kCursorStack, place::kCounterPushCursor);
  const status_line::PassCounters& counters = status_line::kPassCounters[static_cast<size_t>(pass)];
  rs.StatusLine.Keep(rs.*counters.first, counters.second != nullptr ? rs.*counters.second : int16_t{0}, rs.BgColor,
                     rs.FgColor);
  rs.screen().Color(rs.FgColor, rs.BgColor);
}

}  // namespace tarnwick
