#pragma once

#include "run/run_state.h"

namespace tarnwick {

// The defaults file, in the current directory.
inline constexpr const char* kDefaultsFileName = "tarnwick.def";

// The standard tuning values: the defaults file is created with them, and
// each stands in for a value of the file that cannot be used.
inline constexpr int16_t kDefaultAvgWordLength = 5;
inline constexpr float kDefaultPackingFactor = 0.7f;

// The words a source of `source_size` bytes is expected to hold: packing
// factor x size / average word length, in double precision, before the
// fraction is dropped. The table sizing and the word-table report's advice
// both reckon with it.
inline double ExpectedWords(float packing_factor, double source_size, int16_t avg_word_length) {
  return static_cast<double>(packing_factor) * source_size / static_cast<double>(avg_word_length);
}

void ReadDefaults(RunState& rs);
void SizeWordTable(RunState& rs);

}  // namespace tarnwick
