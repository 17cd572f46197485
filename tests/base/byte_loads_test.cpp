// The loads against the plain byte loop, at every length and at every place
// in a buffer; each text lies at the very end of its own allocation, so a
// load beyond its bytes is a fault under the sanitizers.
#include "base/byte_loads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace tarnwick {
namespace {

// Byte i in bits 8i to 8i + 7, one byte at a time.
uint64_t PlainLoad(const unsigned char* bytes, size_t n) {
  uint64_t value = 0;
  for (size_t i = 0; i < n; ++i) value |= uint64_t{bytes[i]} << (8 * i);
  return value;
}

TEST(ByteLoads, UpTo8AgreesWithTheByteLoopAtEveryLength) {
  // Bytes that tell every place apart, high bits included.
  const unsigned char pattern[8] = {0x01, 0x82, 0x23, 0xF4, 0x65, 0x06, 0xA7, 0xFF};
  for (size_t n = 0; n <= 8; ++n) {
    const auto text = std::make_unique<char[]>(n == 0 ? 1 : n);
    char* const at = text.get() + (n == 0 ? 1 : 0);
    for (size_t i = 0; i < n; ++i) at[i] = static_cast<char>(pattern[i]);
    EXPECT_EQ(LoadUpTo8(at, n), PlainLoad(pattern, n)) << n;
  }
}

TEST(ByteLoads, LittleEndianOfEveryWidth) {
  const unsigned char bytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  const char* const text = reinterpret_cast<const char*>(bytes);
  EXPECT_EQ(LoadLittleEndian<uint16_t>(text), 0x2211u);
  EXPECT_EQ(LoadLittleEndian<uint32_t>(text), 0x44332211u);
  EXPECT_EQ(LoadLittleEndian<uint64_t>(text), 0x8877665544332211u);
  EXPECT_EQ(LoadLittleEndian<uint64_t>(text), PlainLoad(bytes, 8));
}

}  // namespace
}  // namespace tarnwick
