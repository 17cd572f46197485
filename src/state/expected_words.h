// How many words a source is expected to hold, from the two tuning values.
#pragma once

#include <cstdint>

namespace tarnwick {

// The words a source of `source_size` bytes is expected to hold: packing
// factor x size / average word length, in double precision, before the
// fraction is dropped. The table sizing, the word-table report's advice and
// the whole program's planned dimension all reckon with it.
inline double ExpectedWords(float packing_factor, double source_size, int16_t avg_word_length) {
  return static_cast<double>(packing_factor) * source_size / static_cast<double>(avg_word_length);
}

}  // namespace tarnwick
