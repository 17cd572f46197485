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
// UniqueWordsPrinted. Inline below: it runs after every line, word and
// entry.
inline void UpdateStatusLine(RunState& rs, Pass pass);

namespace status_line {

inline constexpr int16_t kMaxCursorDepth = 10;
// The smallest first counter whose text fills its 6-character field
// exactly ("-9,999"); every 16-bit value fits the second counter's 7.
inline constexpr int16_t kSmallestDeferredFirst = -9999;
// One address per pass: the tag its counter fields are deferred under.
inline constexpr char kFieldsTag[4] = {};

inline int16_t FirstCounter(const RunState& rs, Pass pass) {
  switch (pass) {
    case Pass::kCollecting: return rs.LineCount;
    case Pass::kComparing: return rs.KeptCount;
    case Pass::kSorting: return rs.SortPassNumber;
    case Pass::kWriting: return rs.PageNumber;
  }
  return 0;
}

inline int16_t SecondCounter(const RunState& rs, Pass pass) {
  return pass == Pass::kCollecting ? rs.WordIndex : rs.UniqueWordsPrinted;
}

// UpdateStatusLine whenever its counters cannot simply take their next
// values (the first update of a pass, a counter too wide to defer).
void UpdateCounters(RunState& rs, Pass pass);

}  // namespace status_line

inline void UpdateStatusLine(RunState& rs, Pass pass) {
  using namespace status_line;
  // The usual case: the counters' fields, deferred by the last update of
  // the pass, take the next values. The push and the pop of the cursor
  // would put it back where it stands; only the push's check of the
  // stack's depth remains.
  const int16_t first = FirstCounter(rs, pass);
  Screen& screen = rs.screen();
  if (first >= kSmallestDeferredFirst && rs.CursorDepth < kMaxCursorDepth &&
      screen.DeferValues(&kFieldsTag[static_cast<size_t>(pass)], rs.BgColor, rs.FgColor, first,
                         SecondCounter(rs, pass))) {
    screen.Color(rs.FgColor, rs.BgColor);
    return;
  }
  UpdateCounters(rs, pass);
}

}  // namespace tarnwick
