/*
 * Keeps the cells, the cursor and the current colours that text is written through. Write wraps by
 * calling EndLine, which scrolls the text area once its last row is used up. Cells held back by a
 * pending owner are written in before a read, clear or scroll that touches them, and each change
 * of cells or cursor ends in Changed.
 */
#include "console/screen.h"

#include <algorithm>

namespace tarnwick {

Screen::Screen() { cells_.fill(Cell{}); }

void Screen::Clear() {
  // Pending cells are written first, so that they are overwritten too
  // rather than written later over the cleared screen.
  WritePendingCells();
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
  if (row_ == pending_row_) WritePendingCells();
  for (unsigned char c : text) {
    // After the last cell of row 25 the column stands at 81, and the rest of the text is dropped.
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
  // Also taken from row 25: the text area scrolls and the cursor lands on row 24.
  if (row_ >= kTextRows) {
    ScrollTextArea();
    row_ = kTextRows;
  } else {
    ++row_;
  }
  Changed();
}

void Screen::ScrollTextArea() {
  // Row 25 does not scroll; pending cells in the text area move with it.
  if (pending_row_ <= kTextRows) WritePendingCells();
  std::copy(cells_.begin() + kCols, cells_.begin() + kTextRows * kCols, cells_.begin());
  std::fill(cells_.begin() + (kTextRows - 1) * kCols, cells_.begin() + kTextRows * kCols,
            Cell{' ', fg_, bg_});
}

void Screen::SetPendingCells(PendingCells& cells, int row) {
  WritePendingCells();
  pending_cells_ = &cells;
  pending_row_ = std::clamp(row, 1, kRows);
}

void Screen::RemovePendingCells(const PendingCells& cells) {
  // An owner that was already replaced must not detach its successor.
  if (pending_cells_ != &cells) return;
  WritePendingCells();
  pending_cells_ = nullptr;
  pending_row_ = 0;
}

std::string Screen::RowText(int row) const {
  WritePendingCells();
  std::string text(kCols, ' ');
  for (int c = 1; c <= kCols; ++c) text[c - 1] = static_cast<char>(cells_[Index(row, c)].ch);
  return text;
}

std::string Screen::PlainText() const {
  std::string result;
  int last_row = 0;
  std::array<std::string, kRows> rows;
  for (int r = 1; r <= kRows; ++r) {
    std::string text = RowText(r);
    // For a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the whole row is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) last_row = r;
    rows[r - 1] = std::move(text);
  }
  for (int r = 1; r <= last_row; ++r) result += rows[r - 1] + "\n";
  return result;
}

}  // namespace tarnwick
