// The number forms against their plain counterparts (std::to_string, the
// comma loop over a text of digits, printf's %X) at every digit count and
// at the values either side of each change of count.
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// 0, 1 and 9, 10 and 99, ... up to the largest 64-bit value, with a few
// values of every length between.
std::vector<uint64_t> ValuesOfEveryDigitCount() {
  std::vector<uint64_t> values = {0, 1, 7, 32767, 32768, 65535, 99999, 100000, 4294967295u, 4294967296u,
                                  std::numeric_limits<uint64_t>::max()};
  // Each round takes the last value of one digit count and the first of the next, so the second
  // round gives 9, 10 and 18. The last round uses 10^18; the multiplication after it gives 10^19,
  // which still fits in 64 bits, while a further round's would wrap.
  uint64_t power = 1;
  for (int digits = 1; digits <= 19; ++digits) {
    values.push_back(power - 1);
    values.push_back(power);
    values.push_back(power + power / 2 + 3);
    power *= 10;
  }
  return values;
}

// A number that is not negative gets a blank where the minus sign would stand, and a blank follows
// either kind: 7 gives " 7 " and -7 gives "-7 ".
std::string PlainPrinted(int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

TEST(NumberText, DigitsAndTheirCountAgreeWithToString) {
  for (const uint64_t value : ValuesOfEveryDigitCount()) {
    const std::string plain = std::to_string(value);
    EXPECT_EQ(DecimalDigits(value), plain.size()) << value;
    char room[32];
    char* const end = room + sizeof room;
    // The digits are written backwards from `end` without a terminator, so the text runs from the
    // returned pointer up to `end`.
    EXPECT_EQ(std::string(DigitsBefore(end, value), end), plain) << value;
    // The same value again as a 32-bit argument; a larger one would lose its upper bits in the
    // cast.
    if (value <= std::numeric_limits<uint32_t>::max()) {
      const auto narrow = static_cast<uint32_t>(value);
      EXPECT_EQ(DecimalDigits(narrow), plain.size()) << value;
      EXPECT_EQ(std::string(DigitsBefore(end, narrow), end), plain) << value;
    }
  }
}

TEST(NumberText, NumbersAsPrintedAgreeWithToString) {
  // The minimum is listed by hand because its magnitude, 2^63, has no positive int64_t that the
  // loop could negate.
  std::vector<int64_t> values = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  for (const uint64_t value : ValuesOfEveryDigitCount()) {
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) continue;
    values.push_back(static_cast<int64_t>(value));
    values.push_back(-static_cast<int64_t>(value));
  }
  for (const int64_t value : values) {
    char room[kPrintedNumberRoom];
    // PrintNumber returns the place just past the trailing blank, which bounds the text in `room`.
    EXPECT_EQ(std::string(room, PrintNumber(room, value)), PlainPrinted(value)) << value;
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
      EXPECT_EQ(std::string(room, PrintNumber(room, static_cast<int32_t>(value))), PlainPrinted(value)) << value;
    }
  }
  // Line numbers, as the list writes them.
  for (const int16_t line : {int16_t{1}, int16_t{9}, int16_t{10}, int16_t{9999}, int16_t{10000}, int16_t{32767},
                             std::numeric_limits<int16_t>::min()}) {
    char room[kPrintedNumberRoom];
    EXPECT_EQ(std::string(room, PrintNumber(room, line)), PlainPrinted(line)) << line;
  }
}

TEST(NumberText, GroupingByThousands) {
  const struct {
    std::string_view digits;
    std::string_view grouped;
  } cases[] = {{"0", "0"},         {"999", "999"},           {"1000", "1,000"},
               {"12345", "12,345"}, {"100000", "100,000"},  {"1234567", "1,234,567"},
               {"", ""}};
  // GroupThousands is held to fixed texts first, since the loop below takes it as the reference.
  for (const auto& c : cases) EXPECT_EQ(GroupThousands(c.digits), c.grouped) << c.digits;
  // The fast form agrees with the plain one at every digit count.
  for (const uint64_t value : ValuesOfEveryDigitCount()) {
    // The longest text is 20 digits with 6 commas, 26 characters.
    char room[32];
    char* const end = room + sizeof room;
    EXPECT_EQ(std::string(GroupedDigitsBefore(end, value), end), GroupThousands(std::to_string(value))) << value;
  }
}

TEST(NumberText, HexadecimalAgreesWithPrintf) {
  for (const uint32_t value : {0u, 1u, 9u, 10u, 15u, 16u, 255u, 256u, 0xC000u, 0xFFFFFu, 0x100000u, 0xFFFFFFFFu}) {
    for (const size_t width : {0u, 1u, 4u, 9u}) {
      char plain[32];
      // The width is a minimum: 0x100000 at width 4 keeps its six digits, while width 9 puts at
      // least one zero before even the largest value.
      std::snprintf(plain, sizeof plain, "%0*X", static_cast<int>(width), value);
      EXPECT_EQ(HexDigits(value, width), plain) << value << " " << width;
    }
  }
  EXPECT_EQ(HexDigits(255, 4), "00FF");
  EXPECT_EQ(HexDigits(0), "0");
}

}  // namespace
}  // namespace tarnwick
