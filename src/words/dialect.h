// The dialect a run reads: the DOS compiler's of 1991, or (the /d switch)
// that of the Windows compilers.
#pragma once

#include <cstdint>

#include "state/run_state.h"

namespace tarnwick {

// kDos: the underscore is a separator and the 335 reserved words are
// reserved. kWindows: the underscore is a word character, so "g_lngCount",
// "%WM_COMMAND" and "My_Sub()" are one word each, except the line
// continuation, which is no word: an underscore, or a row of them, that
// does not stand in a word (the line's start, a blank or another separator
// before it) and has a blank, a tab, the line's end or a comment's
// apostrophe after it; and the Windows compilers' own reserved words are
// reserved as well.
enum class Dialect : uint8_t { kDos, kWindows };

inline Dialect DialectOf(const RunState& rs) { return rs.DialectFlag ? Dialect::kWindows : Dialect::kDos; }

}  // namespace tarnwick
