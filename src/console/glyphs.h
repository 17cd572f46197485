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

// A whole text, glyph by glyph.
std::string EncodeText(std::string_view bytes, GlyphSet set);
// Lines of text ending in "\n" (the screen's plain text), glyph by glyph:
// each line's bytes as their glyphs, each "\n" kept as the line end.
std::string EncodeLines(std::string_view lines, GlyphSet set);

}  // namespace tarnwick
