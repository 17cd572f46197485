#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "run/run_state.h"

namespace tarnwick {

// Cuts rs.SourceLine into words and stores each with rs.LineCount.
void ScanLine(RunState& rs);

// The words of `line` by the same rules, for a table other than the run's:
// built one after the other in `room` (at least 2 * line.size() bytes),
// the end of each (behind its "()" when it has one) in `ends` (room for
// line.size() / 2 + 1 entries). Returns the number of words.
size_t ScanLineWords(std::string_view line, char* room, uint16_t* ends);

}  // namespace tarnwick
