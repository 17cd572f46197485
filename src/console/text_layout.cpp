#include "console/text_layout.h"

#include <cmath>
#include <cstdio>

namespace tarnwick {
namespace {

constexpr int kZoneWidth = 14;

std::string GroupThousands(const std::string& digits) {
  std::string result;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) result += ',';
    result += digits[i];
  }
  return result;
}

}  // namespace

std::string NumberAsText(int64_t value) {
  std::string text = std::to_string(value);
  if (value >= 0) text.insert(text.begin(), ' ');
  return text;
}

std::string NumberAsPrinted(int64_t value) { return NumberAsText(value) + " "; }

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
  const std::string_view tail = mask.substr(i);
  const int width = integer_places + (in_decimals ? decimals + 1 : 0);

  if (!std::isfinite(value)) value = 0;

  // A whole number in a mask without decimals (every counter of the status
  // line, which is rewritten after every line read, word kept and sort
  // pass): the same text as below, built in one buffer without the
  // floating-point rounding and the temporary strings.
  if (!in_decimals && value == std::trunc(value) && std::fabs(value) < 1e15) {
    auto whole = static_cast<uint64_t>(std::fabs(value));
    char buffer[32];  // at most 15 digits, 4 commas and a sign
    char* const end = buffer + sizeof buffer;
    char* first = end;
    int count = 0;
    do {
      if (grouping && count > 0 && count % 3 == 0) *--first = ',';
      *--first = static_cast<char>('0' + whole % 10);
      whole /= 10;
      ++count;
    } while (whole > 0);
    if (value < 0) *--first = '-';
    const auto length = static_cast<int>(end - first);
    std::string result;
    if (length > width) {
      result = "%";
    } else {
      result.assign(static_cast<size_t>(width - length), ' ');
    }
    result.append(first, static_cast<size_t>(length));
    result.append(tail);
    return result;
  }

  const bool negative = value < 0;
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::floor(std::fabs(value) * scale + 0.5);
  std::string digits;
  std::string fraction;
  if (scaled >= 1e18) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(std::fabs(value)));
    digits = buffer;
  } else {
    const auto whole = static_cast<uint64_t>(scaled);
    const auto unit = static_cast<uint64_t>(scale);
    digits = std::to_string(whole / unit);
    if (decimals > 0) {
      fraction = std::to_string(whole % unit);
      fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    }
  }
  if (grouping) digits = GroupThousands(digits);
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

void PadTo(LineSink& sink, int column) {
  if (sink.Column() > column) sink.EndLine();
  const int blanks = column - sink.Column();
  if (blanks > 0) sink.Write(std::string(static_cast<size_t>(blanks), ' '));
}

void NextZone(LineSink& sink) {
  const int column = sink.Column();
  const int next = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next + kZoneWidth - 1 > sink.Width()) {
    sink.EndLine();
    return;
  }
  sink.Write(std::string(static_cast<size_t>(next - column), ' '));
}

}  // namespace tarnwick
