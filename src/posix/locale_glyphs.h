// The glyphs the user's terminal can show, from the locale's character set.
#pragma once

#include "console/glyphs.h"

namespace tarnwick {

// UTF-8 glyphs when the user's locale has that character set, ASCII
// stand-ins otherwise. Looking the locale up opens and maps several of the
// system's files: ask only when a glyph outside printable ASCII is to be
// shown.
GlyphSet LocaleGlyphSet();

}  // namespace tarnwick
