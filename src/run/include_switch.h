// The /i switch: cross-reference the whole program, the INClude files too.
// "/i:dir;dir" adds directories to search for them, written like every
// other name on the command line (backslashes between directories, since a
// slash always starts a switch). Every /i adds its directories to those of
// the ones before it; a bare /i adds none.
#pragma once

#include <string_view>

#include "state/run_state.h"

namespace tarnwick {

void TakeIncludeSwitch(RunState& rs, std::string_view argument);

}  // namespace tarnwick
