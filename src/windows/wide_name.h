// The one conversion of names for every file call of the Windows host.
// Names are UTF-8 in the program (the wide command line turned into UTF-8,
// console/process_start.h; an include's name as its bytes stand) and
// UTF-16 at the file calls, so whatever asks about a name (an opening, an
// existence or identity check, a listing) reaches the same file, whatever
// the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick::native {

// A name for a file call. A byte that is not UTF-8 becomes U+FFFD, the
// replacement character (console/unicode_text.h).
std::wstring WideName(std::string_view name);
// A name a file call gives back (a directory listing's), as WideName
// takes it: the same file is reached by the name returned.
std::string NameOfWide(std::wstring_view wide);

}  // namespace tarnwick::native
