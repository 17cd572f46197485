#include "state/status_row.h"

#include <algorithm>

#include "base/text.h"
#include "console/wide_figures.h"

namespace tarnwick {

std::string StatusRow::Text(const Texts& texts, std::string_view name, bool with_counters, int64_t first,
                            int64_t second) {
  // Each figure in its mask, without the "%" of an overflow: a 16-bit
  // counter always fits, a whole program's widens its field.
  const auto counter = [&](int64_t value, std::string_view mask) {
    return with_counters ? WideMask(static_cast<double>(value), mask) : std::string(mask.size(), ' ');
  };
  std::string row(kLabelColumn - 1, ' ');
  row += texts.first_label;
  row.resize(kFirstColumn - 1, ' ');
  row += counter(first, kFirstMask);
  if (!texts.second_label.empty()) {
    row.resize(std::max<size_t>(row.size() + 2, kSecondLabelColumn - 1), ' ');
    row += texts.second_label;
    row += counter(second, kSecondMask);
  }
  row.resize(std::max<size_t>(row.size() + 2, kTitleColumn - 1), ' ');
  row += texts.title;
  row += UpperCase(name);
  // Row 25 never wraps: what would pass column 80 is not shown.
  row.resize(std::min<size_t>(row.size(), Screen::kCols));
  return row;
}

StatusRow::StatusRow(Screen& screen) : screen_(screen) { screen_.SetPendingCells(*this, kRow); }

StatusRow::~StatusRow() { screen_.RemovePendingCells(*this); }

bool StatusRow::FitTheirFields() const {
  return first_ >= 0 && first_ <= 99999 && (texts_.second_label.empty() || (second_ >= 0 && second_ <= 999999));
}

// While the counters fit their fields, as every 16-bit one does, only the
// fields are written, and whatever else stands on the row stays. When a
// counter is wider than its field, or was at the last writing, the whole
// row is written again, as what follows the field moves.
void StatusRow::WriteCells(std::span<Screen::Cell, Screen::kCols> cells) {
  if (!pending_) return;
  pending_ = false;
  const std::string row = Text(texts_, name_, with_counters_, first_, second_);
  const bool moved = widened_;
  widened_ = !FitTheirFields();
  const uint8_t fg = Screen::FoldForeground(fg_);
  const uint8_t bg = Screen::FoldBackground(bg_);
  const auto write = [&](size_t from, size_t to) {
    for (size_t column = from; column < to; ++column) {
      const char c = column < row.size() ? row[column] : ' ';
      cells[column] = Screen::Cell{static_cast<uint8_t>(c), fg, bg};
    }
  };
  if (moved || widened_) return write(0, cells.size());
  write(kFirstColumn - 1, kFirstColumn - 1 + kFirstMask.size());
  if (!texts_.second_label.empty()) {
    const size_t second = kSecondLabelColumn - 1 + texts_.second_label.size();
    write(second, second + kSecondMask.size());
  }
}

}  // namespace tarnwick
