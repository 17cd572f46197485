#pragma once

#include <string_view>

#include "run/run_state.h"

namespace tarnwick {

bool IsReservedWord(std::string_view word);
void FilterReservedWords(RunState& rs);

}  // namespace tarnwick
