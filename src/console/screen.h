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
#include <string>
#include <string_view>

#include "console/line_sink.h"

namespace tarnwick {

// A field of Screen::DeferFields: the number `value` in the format mask
// `mask` (text_layout's FormatMask), from `column` of the row, cut at the
// row's last column. Column 0 is no field. The mask must outlive the field
// (a literal).
struct DeferredField {
  int column = 0;
  int32_t value = 0;
  std::string_view mask;
};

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
    fg_ = static_cast<uint8_t>(fg & 31);
    bg_ = static_cast<uint8_t>(bg & 7);
  }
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
    if (HasDeferredFields()) WriteDeferred();
    return cells_[Index(row, column)];
  }
  // The characters of a row, 80 bytes.
  std::string RowText(int row) const;
  // The 25 rows right-trimmed, trailing empty rows dropped, each ended by
  // "\n" (the form written when the output is not a terminal).
  std::string PlainText() const;

  // Called after every change, so a backend can decide when to draw.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
  // Whether anyone is told of the changes: without a listener, a state
  // the screen passes through is seen only if the screen is read then.
  bool Watched() const { return static_cast<bool>(listener_); }

  // Numbers that change far more often than anyone can look (the counters
  // of the status line) are written into their cells only when the screen
  // is next looked at: read through At, RowText or PlainText (which is how
  // a backend draws it), or written or scrolled where a field stands. What
  // anyone sees is therefore exactly what writing them at once would have
  // shown, while a run that nobody watches never formats them.
  //
  using Field = DeferredField;
  // Defers up to two fields of one row, in colours fg on bg (folded as
  // Color folds them). The cursor and the colours for what is written next
  // stay as they are. A field replaces a deferred one at the same place
  // with the same mask; the text of a value must then be as wide as that of
  // the value it replaces (a value that fits the mask does). A deferred
  // field anywhere else is written first. Tells the change listener once.
  //
  // A caller that always defers the same two fields (the same row, columns
  // and masks) may name them with a `tag` of its own, unique to those
  // fields, and give their next values to DeferValues.
  void DeferFields(int row, int fg, int bg, const Field& first, const Field& second = Field(),
                   const void* tag = nullptr) {
    deferred_tag_ = tag;
    // The usual case, the next values of the fields already deferred: only
    // the values and colours change.
    if (SamePlace(deferred_[0], row, first) && SamePlace(deferred_[1], row, second)) {
      SetDeferred(deferred_[0], fg, bg, first);
      SetDeferred(deferred_[1], fg, bg, second);
      Changed();
      return;
    }
    DeferFieldsElsewhere(row, fg, bg, first, second);
  }
  // The next values of the fields that DeferFields deferred last under
  // `tag`, when they still wait to be written: what DeferFields would do
  // with them, without looking at their places again. False, and nothing
  // done, when they do not wait (they were written, or others were
  // deferred since); DeferFields is then the way.
  bool DeferValues(const void* tag, int fg, int bg, int32_t first, int32_t second = 0) {
    if (tag == nullptr || tag != deferred_tag_ || deferred_[0].column == 0) return false;
    for (Deferred& field : deferred_) {
      field.fg = static_cast<uint8_t>(fg & 31);
      field.bg = static_cast<uint8_t>(bg & 7);
    }
    // A second value with no second field is kept unused.
    deferred_[0].value = first;
    deferred_[1].value = second;
    Changed();
    return true;
  }
  // Whether the fields deferred last under `tag` still wait to be written,
  // so that DeferValues with that tag takes the next values.
  bool DeferredUnder(const void* tag) const {
    return tag != nullptr && tag == deferred_tag_ && deferred_[0].column != 0;
  }
  // Whether a deferred field still waits to be written.
  bool HasDeferredFields() const { return deferred_[0].column != 0 || deferred_[1].column != 0; }

 private:
  struct Deferred {
    int row = 0;
    int column = 0;  // 0: nothing deferred
    uint8_t fg = 0;
    uint8_t bg = 0;
    int32_t value = 0;
    std::string_view mask;
  };

  static int Index(int row, int column) { return (row - 1) * kCols + (column - 1); }
  static Deferred MakeDeferred(int row, int fg, int bg, const Field& field);
  static bool SamePlace(const Deferred& deferred, int row, const Field& field) {
    if (field.column == 0) return deferred.column == 0;
    return deferred.column == field.column && deferred.row == row && deferred.mask.data() == field.mask.data() &&
           deferred.mask.size() == field.mask.size();
  }
  static void SetDeferred(Deferred& deferred, int fg, int bg, const Field& field) {
    deferred.fg = static_cast<uint8_t>(fg & 31);
    deferred.bg = static_cast<uint8_t>(bg & 7);
    deferred.value = field.value;
  }
  void DeferFieldsElsewhere(int row, int fg, int bg, const Field& first, const Field& second);
  void ScrollTextArea();
  void Changed() { if (listener_) listener_(); }
  // Writes the deferred fields into their cells. Reading the screen does
  // this too, so it is callable on a const screen: no Screen is ever made
  // const, only looked at through a const reference.
  void WriteDeferred() const;
  void WriteDeferred(Deferred& field);
  bool DeferredOnRow(int row) const {
    return (deferred_[0].column != 0 && deferred_[0].row == row) ||
           (deferred_[1].column != 0 && deferred_[1].row == row);
  }

  std::array<Cell, kRows * kCols> cells_{};
  int row_ = 1;
  int col_ = 1;
  uint8_t fg_ = kDefaultColor;
  uint8_t bg_ = kDefaultColor;
  bool cursor_visible_ = true;
  std::function<void()> listener_;
  std::array<Deferred, 2> deferred_{};
  const void* deferred_tag_ = nullptr;  // the tag the fields were deferred under
};

}  // namespace tarnwick
