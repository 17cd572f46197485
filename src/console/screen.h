// The virtual 80 x 25 colour text screen.
//
// Every subsystem writes here; the terminal backend draws it on a real
// terminal and the tests read it back. Rows 1-24 form the text area, which
// scrolls when a line ends on row 24 (or when text wraps past its last
// cell). Row 25 is written only by placing the cursor there: it is never
// scrolled away, writing its last cell does not scroll, and text beyond its
// column 80 is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "console/line_sink.h"

namespace tarnwick {

class Screen final : public LineSink {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kTextRows = 24;
  // Colour value of a cell that keeps the terminal's own colours (the screen
  // as it was found at start-up).
  static constexpr uint8_t kDefaultColor = 0xFF;
  static constexpr int kBlink = 16;

  struct Cell {
    uint8_t ch = ' ';
    uint8_t fg = kDefaultColor;  // 0-15, +16 blinking, or kDefaultColor
    uint8_t bg = kDefaultColor;  // 0-7, or kDefaultColor
    bool operator==(const Cell&) const = default;
  };

  Screen();

  // Colours for what is written next. A background 8-15 shows as bg - 8.
  void Color(int fg, int bg) {
    fg_ = FoldForeground(fg);
    bg_ = FoldBackground(bg);
  }
  // The colours a cell takes for those asked for: the foreground's 16
  // colours and blink bit, the background's 8 colours.
  static uint8_t FoldForeground(int fg) { return static_cast<uint8_t>(fg & 31); }
  static uint8_t FoldBackground(int bg) { return static_cast<uint8_t>(bg & 7); }
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  // Clear every cell in the current colours; the cursor goes to row 1, column 1.
  void Clear();
  void Locate(int row, int column);
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; Changed(); }
  bool CursorVisible() const { return cursor_visible_; }
  int Row() const { return row_; }

  // LineSink
  void Write(std::string_view text) override;
  void EndLine() override;
  int Column() const override { return col_; }
  int Width() const override { return kCols; }

  const Cell& At(int row, int column) const {
    WritePendingCells();
    return cells_[Index(row, column)];
  }
  // The characters of a row, 80 bytes.
  std::string RowText(int row) const;
  // The 25 rows right-trimmed, trailing empty rows dropped, each ended by
  // "\n" (the form written when the output is not a terminal).
  std::string PlainText() const;

  // Called after every change, so a backend can decide when to draw.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // Cells of one row that their owner changes far more often than anyone
  // can look (the status line's counters): the owner keeps their values and
  // the screen has them written into its cells whenever they could be seen
  // or covered, that is before anything reads it (At, RowText, PlainText,
  // which is how a backend draws it), writes on their row, clears it, or
  // scrolls them. What anyone sees is therefore exactly what writing them
  // at once would have shown.
  class PendingCells {
   public:
    // Writes the cells into `cells`, the 80 of their row, when they changed
    // since they were last written; otherwise does nothing.
    virtual void WriteCells(std::span<Cell, kCols> cells) = 0;

   protected:
    ~PendingCells() = default;
  };
  // Makes `cells` the pending cells of `row`; there is one at a time, and
  // the cells of the one it replaces are written first.
  void SetPendingCells(PendingCells& cells, int row);
  // Writes `cells` and lets them go, if they are the pending cells.
  void RemovePendingCells(const PendingCells& cells);
  // For the owner of the pending cells: their values changed. Tells the
  // change listener.
  void PendingCellsChanged() { Changed(); }

 private:
  static int Index(int row, int column) { return (row - 1) * kCols + (column - 1); }
  void ScrollTextArea();
  void Changed() { if (listener_) listener_(); }
  // Reading the screen writes the pending cells, so this is callable on a
  // const screen: the cells it writes already belong to what the screen
  // shows, only kept elsewhere until now.
  void WritePendingCells() const {
    if (pending_cells_ != nullptr) {
      pending_cells_->WriteCells(std::span<Cell, kCols>(cells_.data() + Index(pending_row_, 1), kCols));
    }
  }

  // mutable: see WritePendingCells.
  mutable std::array<Cell, kRows * kCols> cells_{};
  int row_ = 1;
  int col_ = 1;
  uint8_t fg_ = kDefaultColor;
  uint8_t bg_ = kDefaultColor;
  bool cursor_visible_ = true;
  std::function<void()> listener_;
  PendingCells* pending_cells_ = nullptr;
  int pending_row_ = 0;  // the row of the pending cells; 0 without them
};

}  // namespace tarnwick
