#include "state/status_row.h"

#include <string_view>

#include "console/text_layout.h"

namespace tarnwick {
namespace {

constexpr int kFirstColumn = 8;
constexpr int kSecondColumn = 21;
constexpr std::string_view kFirstMask = "#####,";
constexpr std::string_view kSecondMask = "######,";

// Writes the number in the mask from `column`; a 16-bit value's text ends
// well before column 80 in either field.
void WriteField(std::span<Screen::Cell, Screen::kCols> cells, int column, int16_t value, std::string_view mask,
                uint8_t fg, uint8_t bg) {
  auto cell = cells.begin() + (column - 1);
  for (const char c : FormatMask(value, mask)) *cell++ = Screen::Cell{static_cast<uint8_t>(c), fg, bg};
}

}  // namespace

StatusCounters::StatusCounters(Screen& screen) : screen_(screen) { screen_.SetPendingCells(*this, kRow); }

StatusCounters::~StatusCounters() { screen_.RemovePendingCells(*this); }

void StatusCounters::WriteCells(std::span<Screen::Cell, Screen::kCols> cells) {
  if (!pending_) return;
  pending_ = false;
  const auto fg = static_cast<uint8_t>(fg_ & 31);
  const auto bg = static_cast<uint8_t>(bg_ & 7);
  WriteField(cells, kFirstColumn, first_, kFirstMask, fg, bg);
  if (two_) WriteField(cells, kSecondColumn, second_, kSecondMask, fg, bg);
}

}  // namespace tarnwick
