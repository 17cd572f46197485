#pragma once

#include <string>

#include "run/run_state.h"

namespace tarnwick {

void ShowFatalError(RunState& rs);
std::string ErrorMessageText(const RunFailure& failure);

}  // namespace tarnwick
