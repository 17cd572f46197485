// Texts followed by zero bytes up to a multiple of eight, as a whole
// program's words are scanned, kept and sorted: such a text is read eight
// bytes at a time with no partial load and no byte loop at its end, and two
// of them are compared block by block.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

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

// Two padded texts, `a` and `b`, compared eight bytes at a time from byte
// `from` (a multiple of eight) up to byte `to` of each, each block read as
// one number (byte i in bits 8i to 8i + 7) and passed through `key`: -1, 0
// or 1 as the first pair of numbers that differ compares, 0 when none do.
// `to` may stop within a block: the block is read whole, its padding
// included.
template <typename Key = std::identity>
inline int ComparePaddedBlocks(const char* a, const char* b, size_t from, size_t to, Key key = {}) {
  for (size_t i = from; i < to; i += 8) {
    const uint64_t x = key(LoadLittleEndian<uint64_t>(a + i));
    const uint64_t y = key(LoadLittleEndian<uint64_t>(b + i));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace tarnwick
