/*
 * Both functions return new strings: one copies digits forward, adding commas, the other fills a
 * buffer from its end.
 */
#include "base/number_text.h"

namespace tarnwick {

std::string GroupThousands(std::string_view digits) {
  std::string result;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // Seven digits get commas before indexes 1 and 4, where 6 and 3 remain.
    if (i > 0 && (n - i) % 3 == 0) result += ',';
    result += digits[i];
  }
  return result;
}

std::string HexDigits(uint32_t value, size_t width) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  char room[8];  // a 32-bit value has at most eight
  char* const end = room + sizeof room;
  char* first = end;
  // Runs once even for 0, giving "0".
  do {
    *--first = kHexDigits[value % 16];
    value /= 16;
  } while (value > 0);
  const auto digits = static_cast<size_t>(end - first);
  // Without the test, width - digits would wrap when digits exceed width.
  std::string text(width > digits ? width - digits : 0, '0');
  text.append(first, digits);
  return text;
}

}  // namespace tarnwick
