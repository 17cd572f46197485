#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/host.h"

namespace tarnwick {

// The list was written, but an INClude file could not be read: a status of
// its own, so that a script notices.
inline constexpr int kExitIncludesNotRead = 3;

// Runs Tarnwick with the program's arguments (without the program name) on
// the given host. Ends through host.EndProcess.
[[noreturn]] void RunTarnwick(Host& host, const std::vector<std::string>& arguments);

// The program's main: "--version" as the whole command text prints the
// version line on standard output and returns the exit status, before any
// host exists; anything else runs Tarnwick on the host `make_host` makes
// and never returns.
// The host is made for what the command asks of the screen
// (ScreenRequestOf in run/command_line.h) and the environment's NO_COLOR.
int RunFromCommandLine(const std::vector<std::string>& arguments,
                       const std::function<std::unique_ptr<Host>(const ScreenRequest&)>& make_host);

}  // namespace tarnwick
