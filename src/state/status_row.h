// The status line on row 25: what the pass at work says (its labels, its
// title and the name of the file it works on) and its counters as the last
// update left them. Both runs show their passes on it: the run of one file
// with 16-bit counters, which always fit their fields, a whole program (/i)
// with counters of any size, which widen theirs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace tarnwick {

// The counters change after every line read, word kept, sort pass and entry
// written: thousands of times more often than anyone can look. So an update
// only keeps their values here, and the screen has the row written whenever
// anything reads or draws it, writes on that row or clears it. What anyone
// sees is exactly what writing them at once would have shown; a run that
// nobody looks at formats them once.
class StatusRow final : public Screen::PendingCells {
 public:
  static constexpr int kRow = 25;

  // What a pass's row says: the label of its first counter, that of its
  // second when it has one (empty when not), and the title before the name
  // of the file it works on.
  struct Texts {
    std::string_view first_label;
    std::string_view second_label;
    std::string_view title;
  };
  // Where they stand on the row, and the counters' masks.
  static constexpr int kLabelColumn = 2;
  static constexpr int kFirstColumn = 8;
  static constexpr int kSecondLabelColumn = 16;
  static constexpr int kTitleColumn = 30;
  static constexpr std::string_view kFirstMask = "#####,";
  static constexpr std::string_view kSecondMask = "######,";

  // The row's text, at most 80 characters: the labels, the counters (blank
  // fields when not `with_counters`), the title and the name in upper case.
  // A counter wider than its field is shown whole; the field widens and
  // what follows it moves right, never past column 80.
  static std::string Text(const Texts& texts, std::string_view name, bool with_counters, int64_t first,
                          int64_t second);

  // Registers with the screen as the pending cells of row 25.
  explicit StatusRow(Screen& screen);
  // Writes what is still pending and leaves the screen.
  ~StatusRow();
  StatusRow(const StatusRow&) = delete;
  StatusRow& operator=(const StatusRow&) = delete;

  // The pass and file the row speaks of from now on, and the counters it
  // shows, if any yet; the caller has drawn the row as Text gives it, so
  // nothing is pending.
  void Shown(const Texts& texts, std::string_view name, bool with_counters, int64_t first, int64_t second) {
    texts_ = texts;
    name_.assign(name);
    with_counters_ = with_counters;
    first_ = first;
    second_ = second;
    pending_ = false;
    widened_ = with_counters && !FitTheirFields();
  }
  // The counters of one update, in colours fg on bg (folded as
  // Screen::Color folds them when they are written). Nothing kept is a
  // byte: a store of one could be any object's, and the loops that update
  // after every line would then read their own values back.
  void Keep(int64_t first, int64_t second, int16_t fg, int16_t bg) {
    pending_ = true;
    with_counters_ = true;
    first_ = first;
    second_ = second;
    fg_ = fg;
    bg_ = bg;
    screen_.PendingCellsChanged();
  }
  // Whether the counters kept last still wait to be written into the row.
  bool Pending() const { return pending_; }
  int64_t First() const { return first_; }
  int64_t Second() const { return second_; }

 private:
  void WriteCells(std::span<Screen::Cell, Screen::kCols> cells) override;
  // Whether the counters fit the fields of their masks.
  bool FitTheirFields() const;

  Screen& screen_;
  Texts texts_;
  std::string name_;
  bool with_counters_ = false;
  bool pending_ = false;
  bool widened_ = false;  // the row on the screen has a counter wider than its field
  int64_t first_ = 0;
  int64_t second_ = 0;
  int16_t fg_ = 0;
  int16_t bg_ = 0;
};

}  // namespace tarnwick
