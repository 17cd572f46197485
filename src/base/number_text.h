// Numbers as the list file and the screen show them: the decimal digits,
// the digits grouped by thousands, a number as printed, and hexadecimal.
// Every number the program writes is built by these.
//
// Why they are fast: a number is written straight into the caller's room,
// two digits at a time from a table of pairs, without a std::string or a
// call; the list writer writes a number for every occurrence of a word (the
// 32,767-line benchmark inputs). The plain counterparts (std::to_string,
// a byte loop inserting commas, printf's "%X") are what
// tests/base/number_text_test.cpp compares them with at every digit count.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarnwick {

// "00" to "99".
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The number of decimal digits of `value`; 1 for 0.
template <std::unsigned_integral Unsigned>
constexpr size_t DecimalDigits(Unsigned value) {
  size_t digits = 1;
  for (; value >= 100000; value /= 100000) digits += 5;
  return value < 10 ? digits : value < 100 ? digits + 1 : value < 1000 ? digits + 2 : value < 10000 ? digits + 3 : digits + 4;
}

// The digits of `value`, written backwards so that the last stands just
// before `end`. Returns the place of the first. (A 32-bit value, which
// every line number and counter is, divides in fewer steps than a 64-bit
// one.)
template <std::unsigned_integral Unsigned>
char* DigitsBefore(char* end, Unsigned value) {
  while (value >= 100) {
    const size_t pair = 2 * static_cast<size_t>(value % 100);
    value /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (value >= 10) {
    const size_t pair = 2 * static_cast<size_t>(value);
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// The same with a comma between the groups of three digits, counted from
// the last: "1,234,567".
inline char* GroupedDigitsBefore(char* end, uint64_t value) {
  for (int count = 0;; ++count) {
    if (count > 0 && count % 3 == 0) *--end = ',';
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
    if (value == 0) return end;
  }
}

// Digits of any length grouped as GroupedDigitsBefore groups them: for
// the numbers too large for 64 bits that a format mask may be given.
std::string GroupThousands(std::string_view digits);

// Room for any number as printed: a sign, 20 digits and a blank.
inline constexpr size_t kPrintedNumberRoom = 22;

// A number as printed: a blank (or "-"), its digits and one trailing blank;
// 123 is " 123 ". Written from `at`; returns its length.
template <std::signed_integral Signed>
size_t PrintNumber(char* at, Signed value) {
  using Magnitude = std::conditional_t<(sizeof(Signed) <= sizeof(uint32_t)), uint32_t, uint64_t>;
  const Magnitude magnitude = value < 0 ? Magnitude{0} - static_cast<Magnitude>(value) : static_cast<Magnitude>(value);
  const size_t digits = DecimalDigits(magnitude);
  at[0] = value < 0 ? '-' : ' ';
  DigitsBefore(at + 1 + digits, magnitude);
  at[1 + digits] = ' ';
  return digits + 2;
}

// Upper-case hexadecimal digits without leading zeros ("0" for 0), with
// zeros in front up to `width` digits: HexDigits(255, 4) is "00FF".
std::string HexDigits(uint32_t value, size_t width = 1);

}  // namespace tarnwick
