// The Windows console's attributes, glyphs and key codes: plain functions,
// tested on every platform.
#include "windows/console_cells.h"

#include <gtest/gtest.h>

namespace tarnwick::console_cells {
namespace {

constexpr uint8_t kDefault = Screen::kDefaultColor;

TEST(ConsoleCells, AttributeIsBackgroundAndForeground) {
  const struct {
    uint8_t fg, bg;
    uint16_t original, attribute;
  } cases[] = {
      {14, 1, 0x07, 0x1E},             // yellow on blue
      {7, 0, 0x1E, 0x07},              // white on black
      {1, 6, 0x07, 0x61},              // the status line: blue on brown
      {14 + Screen::kBlink, 1, 0x07, 0x1E},  // blinking shows steady
      {15, 7, 0x07, 0x7F},
      {kDefault, kDefault, 0x4F, 0x4F},  // the console's own colours
      {kDefault, 1, 0x0A, 0x1A},         // its foreground on blue
      {14, kDefault, 0x70, 0x7E},        // yellow on its background
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellAttribute(Screen::Cell{'x', c.fg, c.bg}, c.original), c.attribute)
        << int(c.fg) << " on " << int(c.bg);
  }
}

TEST(ConsoleCells, NoByteDrivesTheConsole) {
  for (int b = 0; b < 256; ++b) {
    const char16_t unit = CellGlyph(static_cast<unsigned char>(b));
    EXPECT_FALSE(unit < 32 || unit == 127) << b;
  }
  EXPECT_EQ(CellGlyph(0x1B), u'←');
  EXPECT_EQ(CellGlyph(0xB3), u'│');
  EXPECT_EQ(CellGlyph('A'), u'A');
}

TEST(ConsoleCells, KeyEvents) {
  const struct {
    bool down;
    char16_t unit;
    uint16_t virtual_key;
    int key;
  } cases[] = {
      {true, u'q', 0x51, 'q'},
      {true, u'Q', 0x51, 'Q'},
      {false, u'q', 0x51, kNoKey},           // a release
      {true, 27, 0x1B, kEscKey},
      {true, 0, 0x1B, kEscKey},              // Esc without its character
      {false, 0, 0x1B, kNoKey},              // and its release
      {true, 13, 0x0D, 13},
      {true, u' ', 0x20, ' '},
      {true, 0, 0x25, kSpecialKey},          // left arrow
      {true, 0, 0x70, kSpecialKey},          // F1
      {true, 0, 0x10, kNoKey},               // Shift alone
      {true, 0, 0x11, kNoKey},               // Ctrl alone
      {true, 0, 0xA4, kNoKey},               // left Alt alone
      {true, 0, 0x14, kNoKey},               // Caps Lock
      {true, u'ä', 0xDE, 0x84},              // its code page 437 byte
      {true, u'€', 0x45, kSpecialKey},       // not in code page 437
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyFromEvent(c.down, c.unit, c.virtual_key), c.key) << int(c.unit) << "/" << c.virtual_key;
  }
}

TEST(ConsoleCells, TypedGlyphGivesItsByteBack) {
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;  // the Delete key has no character
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(KeyFromEvent(true, CellGlyph(byte), 0), b);
  }
}

}  // namespace
}  // namespace tarnwick::console_cells
