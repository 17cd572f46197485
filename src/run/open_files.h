#pragma once

#include <string>
#include <string_view>

#include "run/run_state.h"

namespace tarnwick {

void OpenFiles(RunState& rs);
void MakeBaseNames(RunState& rs);
std::string BaseName(std::string_view path);

// Whether a file's first bytes are those of a list Tarnwick writes: the
// optional printer margin command (Esc "l" and one byte), one or two line
// ends, a date MM-DD-YYYY, blanks, then the list heading ("Tarnwick
// Cross-Reference List") or the page title ("Tarnwick: ").
bool LooksLikeList(std::string_view first_bytes);

}  // namespace tarnwick
