// Finding a byte among eight at once: the eight bytes are one 64-bit number
// (LoadLittleEndian, byte i in bits 8i to 8i + 7) and one subtraction marks
// the bytes that are zero. The line reader's search for line ends and the
// list buffer's check of a word for one both rest on it.
//
// Why it is fast: one test per eight bytes instead of one per byte, and
// none of the branches a byte loop takes; the plain counterpart is the byte
// loop the tests compare it with (tests/base/zero_bytes_test.cpp).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tarnwick {

inline constexpr uint64_t kEveryByte = 0x0101010101010101ULL;
inline constexpr uint64_t kHighBitOfEveryByte = kEveryByte * 0x80;

// The high bit of every zero byte of `word` is set, and so is the lowest
// set bit exactly that of the first zero byte; above the first zero byte
// others may be set as well (the borrow runs on), so the result is exact
// as a whole (non-zero when some byte is zero) and for the first zero byte.
constexpr uint64_t ZeroBytes(uint64_t word) { return (word - kEveryByte) & ~word & kHighBitOfEveryByte; }

// The same for the bytes of `word` that equal `byte`.
constexpr uint64_t BytesEqualTo(uint64_t word, unsigned char byte) { return ZeroBytes(word ^ (kEveryByte * byte)); }

// The place (0 to 7) of the byte whose high bit is the lowest set bit of a
// non-zero result of ZeroBytes or BytesEqualTo: the first such byte.
constexpr size_t FirstMarkedByte(uint64_t marks) { return static_cast<size_t>(std::countr_zero(marks)) / 8; }

}  // namespace tarnwick
