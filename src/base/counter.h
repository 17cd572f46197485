// Signed 16-bit counters: raising one beyond 32,767 is failure 6 (overflow),
// never a wrap-around.
#pragma once

#include <cstdint>
#include <limits>

#include "base/failure.h"

namespace tarnwick {

// The caller's file and line are taken as default arguments and turned into
// a place number only when the counter overflows: counters are raised for
// every line read and every word kept, and the place is needed only then.
inline void Increment(int16_t& counter, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (counter == std::numeric_limits<int16_t>::max()) RaiseFailure(failure::kOverflow, PlaceNumber(file, line));
  ++counter;
}

}  // namespace tarnwick
