#pragma once

#include <string>
#include <vector>

#include "console/host.h"

namespace tarnwick {

// Runs Tarnwick with the program's arguments (without the program name) on
// the given host. Ends through host.EndProgram.
[[noreturn]] void RunTarnwick(Host& host, const std::vector<std::string>& arguments);

}  // namespace tarnwick
