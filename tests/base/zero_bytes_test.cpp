// The eight-bytes-at-once search against the byte loop: for every place of
// the first zero (or sought) byte, with every kind of byte before and after
// it, the answer "some byte is zero" and the place of the first agree.
#include "base/zero_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarnwick {
namespace {

uint64_t Word(const unsigned char (&bytes)[8]) {
  uint64_t word = 0;
  for (size_t i = 0; i < 8; ++i) word |= uint64_t{bytes[i]} << (8 * i);
  return word;
}

// The place of the first byte equal to `byte`; 8 when there is none.
size_t PlainFirst(const unsigned char (&bytes)[8], unsigned char byte) {
  for (size_t i = 0; i < 8; ++i) {
    if (bytes[i] == byte) return i;
  }
  return 8;
}

// Bytes next to 0 and to the sought bytes, and those whose borrow or high
// bit could fool the subtraction.
const std::vector<unsigned char> kNearBytes = {0x00, 0x01, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x7F, 0x80, 0x81, 0x8A, 0x8D, 0xFF};

TEST(ZeroBytes, AgreeWithTheByteLoopAtEveryPlace) {
  for (const unsigned char sought : {0x00, 0x0A, 0x0D}) {
    for (const unsigned char filler : kNearBytes) {
      if (filler == sought) continue;
      for (const unsigned char other : kNearBytes) {
        // No sought byte at all, then the first one at each place with
        // `other` everywhere after it (sought bytes included) and `filler`
        // before it.
        for (size_t first = 0; first <= 8; ++first) {
          unsigned char bytes[8];
          for (size_t i = 0; i < 8; ++i) bytes[i] = i < first ? filler : i == first ? sought : other;
          const uint64_t marks = BytesEqualTo(Word(bytes), sought);
          const size_t plain = PlainFirst(bytes, sought);
          ASSERT_EQ(marks != 0, plain < 8) << int{sought} << " " << int{filler} << " " << int{other} << " " << first;
          if (plain < 8) {
            ASSERT_EQ(FirstMarkedByte(marks), plain) << int{sought} << " " << int{filler} << " " << int{other};
          }
          if (sought == 0) {
            ASSERT_EQ(ZeroBytes(Word(bytes)), marks);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarnwick
