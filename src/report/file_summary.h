// The summary report at the end of the list file: options, counts and times
// of every pass, the word table against the values that planned it, and the
// sizes of the source and list files. It closes the list file.
#pragma once

#include <cstdint>

#include "run/run_state.h"

namespace tarnwick {

void WriteFileSummary(RunState& rs);

// Bytes per word found, rounded to the nearest whole number with a half
// going to the even neighbour; 0 when no word was found.
int32_t ActualAverageWordLength(int32_t word_bytes, int16_t words_found);

}  // namespace tarnwick
