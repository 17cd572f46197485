// UTF-8 and UTF-16 names: characters of every length, the forms that are
// not UTF-8, and Windows names that are not well-formed UTF-16.
#include "console/unicode_text.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(UnicodeText, DecodesCharactersOfEveryLength) {
  const struct {
    std::string bytes;
    char32_t code_point;
    size_t length;
  } cases[] = {
      {"A", U'A', 1},
      {"\xc3\xa9x", U'é', 2},             // U+00E9, then more text
      {"\xd0\xb6", U'ж', 2},              // U+0436
      {"\xe2\x94\x82", U'│', 3},          // U+2502
      {"\xf0\x9f\x90\x9e", U'\U0001F41E', 4},
      {"\xed\xa0\x80", 0xD800, 3},        // a lone surrogate, as Windows names may hold
      {"\x80", 0, 0},                     // a continuation byte alone
      {"\xc3", 0, 0},                     // cut short
      {"\xc3(", 0, 0},                    // not followed by a continuation byte
      {"\xc0\x80", 0, 0},                 // overlong
      {"\xe0\x80\xaf", 0, 0},             // overlong
      {"\xf4\x90\x80\x80", 0, 0},         // beyond U+10FFFF
      {"\xff", 0, 0},
  };
  for (const auto& c : cases) {
    const Utf8Char got = DecodeUtf8(c.bytes);
    EXPECT_EQ(got.length, c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(got.code_point, c.code_point) << c.bytes;
    }
  }
  EXPECT_TRUE(IsUtf8("\xd0\xb6\xd1\x83\xd0\xba.bas"));
  EXPECT_TRUE(IsUtf8(""));
  EXPECT_FALSE(IsUtf8("caf\xe9.bas"));  // Latin-1
  EXPECT_FALSE(IsUtf8("\x82.bas"));     // code page 437
}

TEST(UnicodeText, Utf16RoundTripsEveryWindowsName) {
  const struct {
    std::u16string wide;
    std::string utf8;
  } cases[] = {
      {u"prog.bas", "prog.bas"},
      {u"\u0436\u0443\u043a.bas", "\xd0\xb6\xd1\x83\xd0\xba.bas"},  // жук.bas
      {u"caf\u00e9", "caf\xc3\xa9"},
      {u"\U0001F41E", "\xf0\x9f\x90\x9e"},                           // a surrogate pair
      {std::u16string(1, char16_t(0xD800)) + u"x", "\xed\xa0\x80x"},  // a high surrogate alone
      {std::u16string(1, char16_t(0xDC00)), "\xed\xb0\x80"},          // a low one alone
      {u"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromUtf16(c.wide), c.utf8) << c.utf8;
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.wide) << c.utf8;
  }
  EXPECT_EQ(Utf16FromUtf8("a\xff" "b"), u"a\uFFFDb");
}

}  // namespace
}  // namespace tarnwick
