#include "console/glyphs.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(Glyphs, KnownCodePage437Points) {
  const struct {
    unsigned char byte;
    char32_t cp;
  } cases[] = {{0xB3, U'│'}, {0xC4, U'─'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0x84, U'ä'},
               {0x01, U'☺'}, {0x1B, U'←'}, {0x7F, U'⌂'}, {'A', U'A'},  {0x00, U' '}};
  for (const auto& c : cases) EXPECT_EQ(Cp437CodePoint(c.byte), c.cp) << int(c.byte);
}

TEST(Glyphs, NoByteReachesTheTerminalRaw) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  for (GlyphSet set : {GlyphSet::kUtf8, GlyphSet::kAscii}) {
    const std::string shown = EncodeText(every, set);
    for (unsigned char c : shown) {
      EXPECT_FALSE(c < 32 || c == 127) << "control byte " << int(c);
    }
  }
  // In ASCII each byte is one printable character.
  const std::string ascii = EncodeText(every, GlyphSet::kAscii);
  ASSERT_EQ(ascii.size(), 256u);
  for (unsigned char c : ascii) EXPECT_TRUE(c >= 32 && c < 127);
  EXPECT_EQ(EncodeText("\x84\x9a\xb3\xc4", GlyphSet::kAscii), "aU|-");
  EXPECT_EQ(EncodeText("\x84", GlyphSet::kUtf8), "\xc3\xa4");
}

// The screen's plain text keeps its line ends; every other byte, a tab or a
// carriage return included, is its glyph.
TEST(Glyphs, LinesKeepTheirEndsAndNothingElse) {
  EXPECT_EQ(EncodeLines("A\x01\n\tB\r\n\n", GlyphSet::kUtf8), "A\u263a\n\u25cbB\u266a\n\n");
  EXPECT_EQ(EncodeLines("\x84\n", GlyphSet::kAscii), "a\n");
  EXPECT_EQ(EncodeLines("", GlyphSet::kUtf8), "");
}

}  // namespace
}  // namespace tarnwick
