// Signed 16-bit counters: raising one beyond 32,767 is failure 6 (overflow),
// never a wrap-around.
#pragma once

#include <cstdint>
#include <limits>

#include "run/failure.h"

namespace tarnwick {

inline void Increment(int16_t& counter, int32_t place = TARNWICK_HERE) {
  if (counter == std::numeric_limits<int16_t>::max()) RaiseFailure(failure::kOverflow, place);
  ++counter;
}

}  // namespace tarnwick
