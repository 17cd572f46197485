#pragma once

#include <string>
#include <string_view>

#include "state/run_state.h"

namespace tarnwick {

void OpenFiles(RunState& rs);

// The "not found" report for a file that cannot be opened: "The file, "
// and the name in upper case, " was not found.  Please try again.", and
// under it, when not empty, `reason`, one short line that says why. Ends
// the run.
[[noreturn]] void ShowNotFound(RunState& rs, const std::string& name, const std::string& reason);
void MakeBaseNames(RunState& rs);

// Whether a file's first bytes are those of a list Tarnwick writes: the
// optional printer margin command (Esc "l" and one byte), one or two line
// ends, a date MM-DD-YYYY, blanks, then the list heading ("Tarnwick
// Cross-Reference List") or the page title ("Tarnwick: ").
bool LooksLikeList(std::string_view first_bytes);

}  // namespace tarnwick
