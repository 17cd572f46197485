/*
 * Converts names by handing them to console/unicode_text.h and copying the result unit by unit
 * between char16_t and wchar_t strings.
 */
#include "windows/wide_name.h"

#include "console/unicode_text.h"

namespace tarnwick::native {

// The unit-by-unit copies below would cut or widen units if the sizes differed.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring WideName(std::string_view name) {
  const std::u16string wide = Utf16FromUtf8(name);
  return std::wstring(wide.begin(), wide.end());
}

std::string NameOfWide(std::wstring_view wide) {
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace tarnwick::native
