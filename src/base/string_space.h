// The string space: one store of fixed size that every text of the run is
// counted against. Running it dry is failure 14, whatever text it happens to.
#pragma once

#include <cstdint>

#include "base/failure.h"

namespace tarnwick {

class StringSpace {
 public:
  // 768 KiB. An ordinary program of 32,767 words of 16 characters uses about
  // 650,000 bytes of it; a source of a few thousand 250-byte words runs it
  // dry. It also keeps the figure inside the report's 7-character masks.
  static constexpr int32_t kSize = 786432;
  // Each text also takes a descriptor of this many bytes in the store.
  static constexpr int32_t kDescriptorBytes = 4;
  // The free space a run keeps: the collection pass ends with failure 14
  // when a line leaves less, so that the report has room to work in, and
  // the memory diagnostic block gives up the word texts below it.
  static constexpr int32_t kReserve = 300;

  // Takes room for a text of `length` bytes; failure 14 when it does not fit.
  // Both inline: they run for every word and every line.
  void Take(int64_t length) {
    const int64_t need = length + kDescriptorBytes;
    if (need > Free()) RaiseFailure(failure::kOutOfStringSpace, place::kStringSpaceTake);
    used_ += static_cast<int32_t>(need);
  }
  void Give(int64_t length) {
    const int64_t give = length + kDescriptorBytes;
    used_ = give >= used_ ? 0 : used_ - static_cast<int32_t>(give);
  }
  // Gives back exactly what Take(length) took, when nothing has been given
  // back since: a text held only for a while, such as the line being
  // scanned.
  void Return(int64_t length) { used_ -= static_cast<int32_t>(length + kDescriptorBytes); }
  int32_t Free() const { return kSize - used_; }
  int32_t Used() const { return used_; }

 private:
  int32_t used_ = 0;
};

}  // namespace tarnwick
