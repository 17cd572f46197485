#pragma once

#include <cstdint>
#include <string>

#include "run/run_state.h"

namespace tarnwick {

void ShowMemoryStatistics(RunState& rs);
std::string HexFill(int32_t value, int16_t width);

}  // namespace tarnwick
