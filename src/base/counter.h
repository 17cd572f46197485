// Signed 16-bit counters: raising one beyond 32,767 is failure 6 (overflow),
// never a wrap-around.
#pragma once

#include <cstdint>
#include <limits>

#include "base/failure.h"

namespace tarnwick {

// `place` is the caller's place in base/failure_places.h.
inline void Increment(int16_t& counter, int32_t place) {
  if (counter == std::numeric_limits<int16_t>::max()) RaiseFailure(failure::kOverflow, place);
  ++counter;
}

}  // namespace tarnwick
