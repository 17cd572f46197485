#include "console/screen.h"

#include <algorithm>

#include "console/text_layout.h"

namespace tarnwick {

Screen::Screen() { cells_.fill(Cell{}); }

void Screen::Clear() {
  // Every cell is overwritten, the deferred fields' too.
  deferred_ = {};
  cells_.fill(Cell{' ', fg_, bg_});
  row_ = 1;
  col_ = 1;
  Changed();
}

void Screen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(column, 1, kCols);
  Changed();
}

void Screen::Write(std::string_view text) {
  if (HasDeferredFields() && DeferredOnRow(row_)) WriteDeferred();
  for (unsigned char c : text) {
    if (row_ == kRows && col_ > kCols) break;  // row 25 never wraps
    cells_[Index(row_, col_)] = Cell{c, fg_, bg_};
    if (col_ < kCols || row_ == kRows) {
      ++col_;
    } else {
      EndLine();
    }
  }
  Changed();
}

void Screen::EndLine() {
  col_ = 1;
  if (row_ >= kTextRows) {
    ScrollTextArea();
    row_ = kTextRows;
  } else {
    ++row_;
  }
  Changed();
}

void Screen::ScrollTextArea() {
  // Row 25 does not scroll; a field in the text area is written first.
  for (const Deferred& field : deferred_) {
    if (field.column != 0 && field.row <= kTextRows) WriteDeferred();
  }
  std::copy(cells_.begin() + kCols, cells_.begin() + kTextRows * kCols, cells_.begin());
  std::fill(cells_.begin() + (kTextRows - 1) * kCols, cells_.begin() + kTextRows * kCols,
            Cell{' ', fg_, bg_});
}

namespace {

bool SameMask(std::string_view a, std::string_view b) { return a.data() == b.data() ? a.size() == b.size() : a == b; }

}  // namespace

Screen::Deferred Screen::MakeDeferred(int row, int fg, int bg, const Field& field) {
  if (field.column == 0) return {};
  return Deferred{std::clamp(row, 1, kRows), std::clamp(field.column, 1, kCols), static_cast<uint8_t>(fg & 31),
                  static_cast<uint8_t>(bg & 7), field.value, field.mask};
}

void Screen::DeferFieldsElsewhere(int row, int fg, int bg, const Field& first, const Field& second) {
  const Deferred next[2] = {MakeDeferred(row, fg, bg, first), MakeDeferred(row, fg, bg, second)};
  // A deferred field that the new ones do not cover exactly is written now.
  for (Deferred& old : deferred_) {
    if (old.column == 0) continue;
    bool covered = false;
    for (const Deferred& field : next) {
      covered = covered || (field.column == old.column && field.row == old.row && SameMask(field.mask, old.mask));
    }
    if (!covered) WriteDeferred(old);
  }
  deferred_[0] = next[0];
  deferred_[1] = next[1];
  Changed();
}

void Screen::WriteDeferred() const {
  auto& self = const_cast<Screen&>(*this);
  for (Deferred& field : self.deferred_) self.WriteDeferred(field);
}

void Screen::WriteDeferred(Deferred& field) {
  if (field.column == 0) return;
  const std::string text = FormatMask(field.value, field.mask);
  int column = field.column;
  for (const char c : text) {
    if (column > kCols) break;
    cells_[Index(field.row, column++)] = Cell{static_cast<uint8_t>(c), field.fg, field.bg};
  }
  field.column = 0;
}

std::string Screen::RowText(int row) const {
  std::string text(kCols, ' ');
  for (int c = 1; c <= kCols; ++c) text[c - 1] = static_cast<char>(At(row, c).ch);
  return text;
}

std::string Screen::PlainText() const {
  std::string result;
  int last_row = 0;
  std::array<std::string, kRows> rows;
  for (int r = 1; r <= kRows; ++r) {
    std::string text = RowText(r);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) last_row = r;
    rows[r - 1] = std::move(text);
  }
  for (int r = 1; r <= last_row; ++r) result += rows[r - 1] + "\n";
  return result;
}

}  // namespace tarnwick
