// What both runs say of a file: the name it shows under (its base name) and
// the line that says why it could not be opened.
#pragma once

#include <string>
#include <string_view>

#include "console/files.h"

namespace tarnwick {

// The name without its directories and drive. A slash and a backslash both
// end a directory, on every platform: the command line and the INClude
// lines are written with either.
std::string BaseName(std::string_view path);

// The line that says why a file could not be opened ("Permission denied.",
// "It is a directory."); empty for a file that is not there, which the
// report says already.
std::string NotOpenedReason(OpenFailure why);

}  // namespace tarnwick
