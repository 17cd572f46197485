#include "console/text_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/number_text.h"
#include "console/screen.h"

namespace tarnwick {
namespace {

TEST(TextLayout, NumberForms) {
  EXPECT_EQ(NumberAsText(0), " 0");
  EXPECT_EQ(NumberAsText(1234), " 1234");
  EXPECT_EQ(NumberAsText(-5), "-5");
  EXPECT_EQ(NumberAsPrinted(123), " 123 ");
  EXPECT_EQ(NumberAsPrinted(-7), "-7 ");
}

TEST(TextLayout, FormatMask) {
  const struct {
    double value;
    const char* mask;
    const char* expected;
  } cases[] = {
      {0, "#####,", "     0"},          {999, "#####,", "   999"},
      {1234, "#####,", " 1,234"},       {32767, "#####,", "32,767"},
      {12345, "#####,", "12,345"},      {100000, "#####,", "%100,000"},
      {0, "######,", "      0"},        {2945, "######,", "  2,945"},
      {1000000, "######,", "%1,000,000"}, {786431, "#######,", " 786,431"},
      {0, "###.##", "  0.00"},          {69.99999880790710, "###.##", " 70.00"},
      {47.16981, "###.##", " 47.17"},   {0.125, "###.##", "  0.13"},  // a half goes away from zero
      {1234.5, "###.##", "%1234.50"},   {0, "###.##,", "  0.00,"},
      {0.7f, "#.##,", "0.70,"},         {0, "#.##,", "0.00,"},
      {5, "##", " 5"},                  {4.5, "##", " 5"},
      {255, "##", "%255"},              {7, "###", "  7"},
      {1000, "###", "%1000"},           {-3, "#####,", "    -3"},
      {-1234, "######,", " -1,234"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMask(c.value, c.mask), c.expected) << c.value << " " << c.mask;
}

// Whole numbers at every digit count, in masks with and without grouping,
// narrower and wider than the number: the text is the rule's, the digits
// (grouped by the plain GroupThousands) right-aligned, or whole after a "%".
TEST(TextLayout, FormatMaskOfWholeNumbersAtEveryDigitCount) {
  for (const char* mask : {"#", "###", "#####,", "######,", "#######,", "##########,"}) {
    const std::string_view m(mask);
    const bool grouping = m.back() == ',';
    const size_t width = m.size();
    double power = 1;
    for (int digits = 1; digits <= 15; ++digits, power *= 10) {
      for (const double magnitude : {power - 1, power, 3 * power + 7}) {
        if (magnitude < 0 || magnitude >= 1e15) continue;
        for (const double value : {magnitude, -magnitude}) {
          const std::string plain_digits = std::to_string(static_cast<int64_t>(magnitude));
          std::string text = (value < 0 ? "-" : "") + (grouping ? GroupThousands(plain_digits) : plain_digits);
          text = text.size() > width ? "%" + text : std::string(width - text.size(), ' ') + text;
          EXPECT_EQ(FormatMask(value, mask), text) << value << " " << mask;
        }
      }
    }
  }
}

TEST(TextLayout, TextField) {
  EXPECT_EQ(TextField("00FF", 4), "00FF");
  EXPECT_EQ(TextField("ABCDEF", 4), "ABCD");
  EXPECT_EQ(TextField("A", 4), "A   ");
}

TEST(TextLayout, PadToAndPrintZonesOnTheScreen) {
  Screen screen;
  screen.Clear();
  screen.Write("abc");
  PadTo(screen, 10);
  EXPECT_EQ(screen.Column(), 10);
  PadTo(screen, 10);  // already there: nothing
  EXPECT_EQ(screen.Column(), 10);
  PadTo(screen, 5);  // passed: a new line, then the blanks
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 5);

  screen.Locate(3, 1);
  screen.Write("Times:     Start: 09:00:00");  // 26 characters
  NextZone(screen);
  EXPECT_EQ(screen.Column(), 29);
  screen.Locate(3, 15);
  NextZone(screen);  // at the start of a zone: at least one blank, so the next zone
  EXPECT_EQ(screen.Column(), 29);
  screen.Locate(3, 57);
  NextZone(screen);  // no sixth zone fits on an 80-column row
  EXPECT_EQ(screen.Row(), 4);
  EXPECT_EQ(screen.Column(), 1);
}

}  // namespace
}  // namespace tarnwick
