#include "base/number_text.h"

#include <algorithm>

#include "base/byte_loads.h"

namespace tarnwick {

PrintedNumbers::PrintedNumbers(uint32_t bound, std::pmr::memory_resource* memory)
    : entries_(std::min(bound, kLimit), memory) {
  // " 0 ", then each number from the one before: one added to its last
  // digit, a 9 turning to 0 and carrying one to the digit before it.
  char text[8] = {' ', '0', ' ', 0, 0, 0, 0, 0};
  size_t digits = 1;
  for (uint64_t& entry : entries_) {
    const size_t length = digits + 2;
    entry = (LoadLittleEndian<uint64_t>(text) & ((uint64_t{1} << (8 * length)) - 1)) | uint64_t{length} << 56;
    size_t at = digits;
    while (at > 0 && text[at] == '9') text[at--] = '0';
    if (at > 0) {
      ++text[at];
    } else {  // all nines: a digit more, "10..0"
      text[1] = '1';
      text[++digits] = '0';
      text[digits + 1] = ' ';
    }
  }
}

std::string GroupThousands(std::string_view digits) {
  std::string result;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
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
  do {
    *--first = kHexDigits[value % 16];
    value /= 16;
  } while (value > 0);
  const auto digits = static_cast<size_t>(end - first);
  std::string text(width > digits ? width - digits : 0, '0');
  text.append(first, digits);
  return text;
}

}  // namespace tarnwick
