// Signed 16-bit counters: raising one beyond 32,767 is failure 6 (overflow),
// never a wrap-around.
#pragma once

#include <cstdint>
#include <limits>
#include <source_location>

#include "run/failure.h"

namespace tarnwick {

inline void Increment(int16_t& counter,
                      const std::source_location& where = std::source_location::current()) {
  if (counter == std::numeric_limits<int16_t>::max()) RaiseFailure(failure::kOverflow, where);
  ++counter;
}

}  // namespace tarnwick
