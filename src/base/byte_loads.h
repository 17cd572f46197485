// The bytes of a text read into one number, a few at a time, for the
// word-at-a-time work of the line reader, the list buffer, the
// reserved-word filter and the sort.
//
// Why it is fast: a text of up to eight bytes costs at most two loads and
// no loop or call; the plain counterpart is a byte loop, which the tests
// compare it with at every length and place (tests/base/byte_loads_test.cpp).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarnwick {

// sizeof(T) bytes from `bytes`, the first in the lowest bits, whatever the
// machine's byte order.
template <typename T>
T LoadLittleEndian(const char* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) {
    T swapped = 0;
    for (size_t i = 0; i < sizeof value; ++i) swapped = static_cast<T>((swapped << 8) | ((value >> (8 * i)) & 0xFF));
    value = swapped;
  }
  return value;
}

// Bytes 0 to n - 1 (n at most 8), byte i in bits 8i to 8i + 7, zero above;
// at most two loads, which may overlap, and none beyond the n bytes.
inline uint64_t LoadUpTo8(const char* bytes, size_t n) {
  if (n >= 4) {
    if (n == 8) return LoadLittleEndian<uint64_t>(bytes);
    const uint64_t low = LoadLittleEndian<uint32_t>(bytes);
    const uint64_t high = LoadLittleEndian<uint32_t>(bytes + n - 4);
    return low | (high << (8 * (n - 4)));
  }
  if (n >= 2) {
    const uint64_t low = LoadLittleEndian<uint16_t>(bytes);
    const uint64_t high = LoadLittleEndian<uint16_t>(bytes + n - 2);
    return low | (high << (8 * (n - 2)));
  }
  return n == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

}  // namespace tarnwick
