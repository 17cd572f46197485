// The Windows console's side of a screen cell and of a key press, as plain
// functions without a Windows header, so they can be tested anywhere.
//
// A console attribute is background << 4 | foreground, with the 16 colours
// numbered as the screen numbers them (1 blue, 6 brown, 14 yellow): yellow
// on blue is 0x1E, white on black 0x07. The console has no blinking
// attribute (its bit 7 makes the background bright), so a blinking
// foreground is shown steady in its colour.
#pragma once

#include <cstdint>

#include "console/glyphs.h"
#include "console/host.h"
#include "console/screen.h"

namespace tarnwick::console_cells {

// The attribute of a cell; a cell that keeps the console's own colours takes
// that half from `original`, the attribute found at start-up.
constexpr uint16_t CellAttribute(const Screen::Cell& cell, uint16_t original) {
  const unsigned fg = cell.fg == Screen::kDefaultColor ? (original & 0x0Fu) : (cell.fg & 0x0Fu);
  const unsigned bg = cell.bg == Screen::kDefaultColor ? ((original >> 4) & 0x0Fu) : (cell.bg & 0x07u);
  return static_cast<uint16_t>(bg << 4 | fg);
}

// The UTF-16 unit drawn for a byte: its code page 437 glyph, control bytes
// included (every glyph of the table lies in the Basic Multilingual Plane).
inline char16_t CellGlyph(unsigned char byte) { return static_cast<char16_t>(Cp437CodePoint(byte)); }

// No key: a key release, or a bare Shift, Ctrl, Alt, Windows or lock key.
inline constexpr int kNoKey = -1;

// Virtual-key codes of the keys that are only modifiers.
inline constexpr uint16_t kModifierKeys[] = {
    0x10, 0x11, 0x12,              // Shift, Ctrl, Alt
    0x14, 0x90, 0x91,              // Caps Lock, Num Lock, Scroll Lock
    0x5B, 0x5C,                    // left and right Windows keys
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5,  // left and right Shift, Ctrl, Alt
};

// The virtual-key code of the Esc key.
inline constexpr uint16_t kEscapeVirtualKey = 0x1B;

// The key code of a console key event: the typed character as its byte
// (ASCII as it stands, other characters as their code page 437 byte); the
// Esc key is kEscKey by its key code whether or not the event carries the
// character (Wine's console in a terminal gives it none); a key without a
// character (arrows, function keys) or a character outside code page 437
// is kSpecialKey.
inline int KeyFromEvent(bool key_down, char16_t unit, uint16_t virtual_key) {
  if (!key_down) return kNoKey;
  if (virtual_key == kEscapeVirtualKey) return kEscKey;
  if (unit == 0) {
    for (uint16_t modifier : kModifierKeys) {
      if (virtual_key == modifier) return kNoKey;
    }
    return kSpecialKey;
  }
  if (unit < 0x80) return unit;
  const int byte = Cp437Byte(unit);
  return byte < 0 ? kSpecialKey : byte;
}

}  // namespace tarnwick::console_cells
