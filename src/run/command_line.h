#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/run_state.h"

namespace tarnwick {

std::vector<std::string> SplitArguments(std::string_view command_text);
// Sets the switches and file names from rs.CommandText; shows the usage
// screen (and ends the run) when no source file is named.
void ParseCommandLine(RunState& rs);
// The default list name: the part before the first full stop, plus ".tw".
std::string DefaultListName(const std::string& source_name);

}  // namespace tarnwick
