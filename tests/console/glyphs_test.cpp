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

// Every byte that shows a character is found again from that character;
// the glyphs of the control bytes stand for no byte.
TEST(Glyphs, CharacterGivesItsByteBack) {
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;
    EXPECT_EQ(Cp437Byte(Cp437CodePoint(static_cast<unsigned char>(b))), b) << b;
  }
  EXPECT_EQ(Cp437Byte(U'☺'), -1);
  EXPECT_EQ(Cp437Byte(U'⌂'), -1);
  EXPECT_EQ(Cp437Byte(U'ж'), -1);
  EXPECT_EQ(Cp437Byte(U'€'), -1);
}

// A name in UTF-8 shows its characters in code page 437 (é is byte 130,
// which upper-cases to É); what the code page lacks shows as "?"; a name
// that is not UTF-8 keeps its bytes, and so does every ASCII name.
TEST(Glyphs, NamesShowTheirCharacters) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"prog.bas", "prog.bas"},
      {"C:\\src\\my prog.bas", "C:\\src\\my prog.bas"},
      {"caf\xc3\xa9.bas", "caf\x82.bas"},
      {"Gr\xc3\xbc\xc3\x9f" "e.bas", "Gr\x81\xe1" "e.bas"},
      {"\xd0\xb6\xd1\x83\xd0\xba.bas", "???.bas"},  // жук.bas
      {"\xd1\x84.bas", "?.bas"},                    // ф: no byte of it is upper-cased
      {"\xf0\x9f\x90\x9e.bas", "?.bas"},            // one character, one glyph
      {"\xed\xa0\x80.bas", "?.bas"},                // a lone surrogate
      {"\xe2\x94\x82\xc2\xa0", "\xb3\xff"},         // │ and the no-break space
      {"caf\xe9.bas", "caf\xe9.bas"},               // not UTF-8: as it stands
      {"\x82\x9a.bas", "\x82\x9a.bas"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437FromUtf8(c.name), c.shown) << c.name;
}

// A list written to the terminal: its line ends move the cursor, every
// other byte (the printer's Esc, a form feed, the closing byte 26, a
// source word's escape sequence) is a glyph.
TEST(Glyphs, TerminalGetsGlyphsAndLineEnds) {
  EXPECT_EQ(EncodeForTerminal("A\x1b[31mB\r\n\x0c\x1a", GlyphSet::kUtf8), "A\u2190[31mB\r\n\u2640\u2192");
  EXPECT_EQ(EncodeForTerminal("\x1bl\x03x\x84\r\n", GlyphSet::kAscii), "<l?xa\r\n");
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  for (GlyphSet set : {GlyphSet::kUtf8, GlyphSet::kAscii}) {
    for (unsigned char c : EncodeForTerminal(every, set)) {
      EXPECT_TRUE(c >= 32 ? c != 127 : c == '\r' || c == '\n') << int(c);
    }
  }
}

}  // namespace
}  // namespace tarnwick
