// The /i switch: cross-reference the whole program, the INClude files too.
// "/i:dir;dir" adds directories to search for them, written like every
// other name on the command line: backslashes between directories, or
// slashes, which join while the text before them names an existing
// directory (SplitArguments). Every /i adds its directories to those of
// the ones before it; a bare /i adds none.
#pragma once

#include <string_view>

#include "state/run_state.h"

namespace tarnwick {

void TakeIncludeSwitch(RunState& rs, std::string_view argument);

// Finds the /i: directories on disk before the program is read: each as
// written when it names a directory; otherwise, where names are
// case-sensitive (POSIX), matched without regard to letter case part by
// part as INClude names are ("/i:LIB" finds lib). One that names no
// directory is left out of the search and named in
// rs.IncludeDirectoriesMissing, for the warning.
void FindIncludeDirectories(RunState& rs);

}  // namespace tarnwick
