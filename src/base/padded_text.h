// Texts followed by zero bytes up to a multiple of eight, as a whole
// program's words are scanned and kept: such a text is read eight bytes at
// a time with no partial load and no byte loop at its end, and two of them
// are compared block by block.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "base/byte_loads.h"

namespace tarnwick {

// `n` rounded up to a multiple of eight: the bytes a text of `n` bytes
// takes with its padding; in a store of padded texts that starts at a
// multiple of eight, where the padding of a text ending at offset `n` ends,
// which is where the next text starts.
template <std::unsigned_integral Unsigned>
constexpr Unsigned PaddedSize(Unsigned n) {
  return (n + 7) & ~Unsigned{7};
}

// Whether two padded texts agree in their first `n` bytes, compared eight
// bytes at a time: the block holding byte n - 1 is compared whole, its
// padding included.
inline bool SamePaddedBlocks(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; i += 8) {
    if (LoadLittleEndian<uint64_t>(a + i) != LoadLittleEndian<uint64_t>(b + i)) return false;
  }
  return true;
}

}  // namespace tarnwick
