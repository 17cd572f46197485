// The fatal error display and the message catalogue of every failure number
// the program can report.
#pragma once

#include <string>

#include "state/run_state.h"

namespace tarnwick {

// Three beeps a second apart, then the failure in rs.Failure: its number and
// place, its message, the device involved (only when its code is above 0),
// the file being read or written (only when one was) and five memory
// figures. Writes from the cursor position, on the screen the
// caller has cleared, in the colours in force; raises nothing.
void ShowFatalError(RunState& rs);

// The message of failure.ErrorNumber; a number the catalogue does not hold
// gives "Unknown error #" with the number and the place.
std::string ErrorMessageText(const RunFailure& failure);

// "While reading " or "While writing " and the name of the file the failure
// happened in, in upper case; empty when no file was involved.
std::string FileLine(const RunFailure& failure);

}  // namespace tarnwick
