/*
 * Chooses the glyph set from the user's locale, which is in force only during the query.
 */
#include "posix/locale_glyphs.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace tarnwick {

GlyphSet LocaleGlyphSet() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  // This call may invalidate codeset, so the comparison comes first.
  std::setlocale(LC_CTYPE, "C");
  return utf8 ? GlyphSet::kUtf8 : GlyphSet::kAscii;
}

}  // namespace tarnwick
