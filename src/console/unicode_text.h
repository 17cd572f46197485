// UTF-8 and UTF-16 texts. Names are kept in UTF-8 (on POSIX they are the
// file system's bytes, on Windows the wide command line turned into
// UTF-8) and reach the Windows file calls in UTF-16.
//
// Windows names are sequences of 16-bit units that need not be well-formed
// UTF-16: a surrogate without its partner is turned into the three bytes
// UTF-8 would give its number (as WTF-8 does), so that every name typed
// comes back to the same units and reaches its file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// The character that UTF-8 encodes at the start of `text`, and how many
// bytes it takes; `length` is 0 when the bytes there are not UTF-8 (a
// stray continuation byte, a sequence cut short, an overlong form, a
// number beyond U+10FFFF). Surrogate numbers are taken, as above.
struct Utf8Char {
  char32_t code_point = 0;
  size_t length = 0;
};
Utf8Char DecodeUtf8(std::string_view text);
// Whether every byte of `text` belongs to a character DecodeUtf8 takes.
bool IsUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t code_point);

std::string Utf8FromUtf16(std::u16string_view text);
// A byte that is not UTF-8 becomes U+FFFD, the replacement character.
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace tarnwick
