/*
 * Turns numbers and strings into fixed-width text, and moves a sink from one print zone to the
 * next. The formatting functions keep no state and return new strings; only NextZone writes,
 * relying on the column and width its sink reports.
 */
#include "console/text_layout.h"

#include <cmath>
#include <cstdio>

#include "base/number_text.h"

namespace tarnwick {
namespace {

constexpr int kZoneWidth = 14;

}  // namespace

std::string NumberAsText(int64_t value) {
  char room[kPrintedNumberRoom];
  // PrintNumber's count includes the trailing blank, so one less leaves it off.
  return std::string(room, PrintNumber(room, value) - 1);
}

std::string NumberAsPrinted(int64_t value) {
  char room[kPrintedNumberRoom];
  return std::string(room, PrintNumber(room, value));
}

std::string FormatMask(double value, std::string_view mask) {
  // Parse the mask: integer positions, grouping, decimals, literal tail.
  int integer_places = 0;
  int decimals = 0;
  bool grouping = false;
  bool in_decimals = false;
  size_t i = 0;
  for (; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '#') {
      (in_decimals ? decimals : integer_places)++;
    } else if (c == ',' && !in_decimals) {
      grouping = true;
      ++integer_places;  // the comma counts as one more position
    } else if (c == '.' && !in_decimals) {
      in_decimals = true;
    } else {
      break;
    }
  }
  // The first character that fits no rule starts the tail, which is copied out unchanged and not
  // counted in the width.
  const std::string_view tail = mask.substr(i);
  const int width = integer_places + (in_decimals ? decimals + 1 : 0);

  if (!std::isfinite(value)) value = 0;

  const bool negative = value < 0;
  const double scale = std::pow(10.0, decimals);
  // Scaling before rounding lets a carry reach the whole part: 9.996 under "#.##" becomes 1000,
  // then "10.00", which is too wide and gives "%10.00".
  const double scaled = std::floor(std::fabs(value) * scale + 0.5);
  std::string digits;
  std::string fraction;
  // Below this limit the scaled value fits the 64-bit integer it is cast to.
  if (scaled >= 1e18) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(std::fabs(value)));
    digits = buffer;
    if (grouping) digits = GroupThousands(digits);
  } else {
    const auto whole = static_cast<uint64_t>(scaled);
    const auto unit = static_cast<uint64_t>(scale);
    char buffer[32];  // at most 18 digits and 5 commas
    char* const end = buffer + sizeof buffer;
    const char* first = grouping ? GroupedDigitsBefore(end, whole / unit) : DigitsBefore(end, whole / unit);
    digits.assign(first, static_cast<size_t>(end - first));
    if (decimals > 0) {
      fraction = std::to_string(whole % unit);
      // Restores leading zeros lost in the remainder: 3.05 gives 305, remainder 5, fraction "05".
      fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    }
  }
  // A negative value that rounds to zero gets no minus sign.
  std::string text = (negative && scaled > 0 ? "-" : "") + digits;
  if (in_decimals) text += "." + fraction;
  if (static_cast<int>(text.size()) > width) return "%" + text + std::string(tail);
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text + std::string(tail);
}

std::string TextField(std::string_view text, int width) {
  std::string result(text.substr(0, static_cast<size_t>(width)));
  result.resize(static_cast<size_t>(width), ' ');
  return result;
}

void NextZone(LineSink& sink) {
  const int column = sink.Column();
  // Columns 1 to 14 give 15, and column 15 gives 29. At width 80, column 57 gives 71, whose zone
  // would end at 84, so the line ends instead.
  const int next = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next + kZoneWidth - 1 > sink.Width()) {
    sink.EndLine();
    return;
  }
  sink.WriteBlanks(static_cast<size_t>(next - column));
}

}  // namespace tarnwick
