// How the bytes of the screen are shown on a real terminal or in a pipe.
//
// Every byte is shown as its code page 437 glyph, bytes 0-31 and 127
// included, so no byte of a file name or a source word ever reaches the
// terminal raw. In a UTF-8 locale that is the glyph itself; in any other
// locale a readable single-width ASCII stand-in (an accented letter as its
// base letter, box drawing as + - | =, shading as #, anything else as ?).
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

enum class GlyphSet { kUtf8, kAscii };

// Appends the glyph of `byte` to `out`.
void AppendGlyph(std::string& out, unsigned char byte, GlyphSet set);
char32_t Cp437CodePoint(unsigned char byte);

// The byte of code page 437 that shows `code_point`: printable ASCII as it
// stands, the characters of bytes 128-255 as those bytes; -1 for any other
// (the glyphs of the control bytes, such as U+263A for byte 1, are not
// taken: no name or typed character stands for a control byte).
int Cp437Byte(char32_t code_point);

// What a name shows as on the screen and in the list: a name that is
// UTF-8 text becomes the code page 437 bytes of its characters, each
// character the code page cannot show as kMissingGlyph; a name that is not
// UTF-8 is taken as code page 437 bytes already and stays as it is. ASCII
// names are unchanged either way.
inline constexpr char kMissingGlyph = '?';
std::string Cp437FromUtf8(std::string_view name);

// A whole text, glyph by glyph.
std::string EncodeText(std::string_view bytes, GlyphSet set);
// Lines of text ending in "\n" (the screen's plain text), glyph by glyph:
// each line's bytes as their glyphs, each "\n" kept as the line end.
std::string EncodeLines(std::string_view lines, GlyphSet set);

// The bytes of a file as a terminal shows them when the file is the
// terminal itself (a list named CON or \dev\tty): carriage returns and
// line feeds move the cursor as they do in any text, every other byte is
// its glyph, so no escape sequence or control byte of a source word drives
// the terminal.
inline bool MovesTheCursorOnly(unsigned char byte) { return byte == '\r' || byte == '\n'; }
std::string EncodeForTerminal(std::string_view bytes, GlyphSet set);

}  // namespace tarnwick
