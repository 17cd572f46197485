// Row 25: the status line of the pass at work, and the cursor stack that
// keeps the rest of the screen undisturbed while it is updated.
#pragma once

#include <cstdint>

#include "run/run_state.h"

namespace tarnwick {

// The status line's row, the bottom one of the screen.
inline constexpr int16_t kStatusRow = 25;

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
void UpdateCounters(RunState& rs, Pass pass, int16_t first, int16_t second);

// UpdateStatusLine with the counters' values given.
inline void ShowCounters(RunState& rs, Pass pass, int16_t first, int16_t second) {
  // The usual case: the counters' fields, deferred by the last update of
  // the pass, take the next values. The push and the pop of the cursor
  // would put it back where it stands; only the push's check of the
  // stack's depth remains.
  Screen& screen = rs.screen();
  if (first >= kSmallestDeferredFirst && rs.CursorDepth < kMaxCursorDepth &&
      screen.DeferValues(&kFieldsTag[static_cast<size_t>(pass)], rs.BgColor, rs.FgColor, first, second)) {
    screen.Color(rs.FgColor, rs.BgColor);
    return;
  }
  UpdateCounters(rs, pass, first, second);
}

}  // namespace status_line

inline void UpdateStatusLine(RunState& rs, Pass pass) {
  status_line::ShowCounters(rs, pass, status_line::FirstCounter(rs, pass), status_line::SecondCounter(rs, pass));
}

// The updates of one pass's counters in a loop that changes neither the
// colours nor the cursor stack and leaves row 25 alone. Where the screen is
// watched (a change listener is set: a terminal draws it, a test records
// its changes) every update is made as it comes. Where it is not, nothing
// sees the counters change until the screen is next read, so once the
// pass's fields wait in the screen an update only keeps its values; Settle
// hands the last ones kept to the screen. It must come before anything can
// read the screen (a draw, a wait for a key, a beep) and at the end of the
// loop; on the way out of a failure the destructor does it. The screen then
// shows exactly what making every update at once would have left.
class StatusUpdates {
 public:
  StatusUpdates(RunState& rs, Pass pass) : rs_(rs), pass_(pass), watched_(rs.screen().Watched()) {}
  ~StatusUpdates() { SettleQuietly(); }
  StatusUpdates(const StatusUpdates&) = delete;
  StatusUpdates& operator=(const StatusUpdates&) = delete;

  void Update() {
    const int16_t first = status_line::FirstCounter(rs_, pass_);
    const int16_t second = status_line::SecondCounter(rs_, pass_);
    if (keeping_) {
      first_ = first;
      second_ = second;
      kept_ = true;
      return;
    }
    status_line::ShowCounters(rs_, pass_, first, second);
    keeping_ = !watched_ && rs_.screen().DeferredUnder(&status_line::kFieldsTag[static_cast<size_t>(pass_)]);
  }
  // Hands the values kept to the screen; the next update is made at once
  // (whoever reads the screen now writes the fields into their cells).
  void Settle() {
    keeping_ = false;
    if (!kept_) return;
    kept_ = false;
    status_line::ShowCounters(rs_, pass_, first_, second_);
  }

 private:
  // Settle on the way out of a failure, which is already being raised.
  void SettleQuietly() noexcept {
    try {
      Settle();
    } catch (...) {
      // The failure on its way is the one to report.
    }
  }

  RunState& rs_;
  const Pass pass_;
  const bool watched_;
  bool keeping_ = false;
  bool kept_ = false;
  int16_t first_ = 0;
  int16_t second_ = 0;
};

}  // namespace tarnwick
