#pragma once

#include <string>
#include <string_view>

#include "run/run_state.h"

namespace tarnwick {

void OpenFiles(RunState& rs);
void MakeBaseNames(RunState& rs);
std::string BaseName(std::string_view path);

}  // namespace tarnwick
