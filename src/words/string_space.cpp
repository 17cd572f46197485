/*
 * Charges each text its length plus a descriptor, and gives the same sum back, stopping at zero.
 */
#include "words/string_space.h"

#include "run/failure.h"

namespace tarnwick {

void StringSpace::Take(int64_t length) {
  const int64_t need = length + kDescriptorBytes;
  // Checked before used_ changes, so a refused text costs nothing.
  if (need > Free()) RaiseFailure(failure::kOutOfStringSpace);
  used_ += static_cast<int32_t>(need);
}

void StringSpace::Give(int64_t length) {
  const int64_t give = length + kDescriptorBytes;
  used_ = give >= used_ ? 0 : used_ - static_cast<int32_t>(give);
}

}  // namespace tarnwick
