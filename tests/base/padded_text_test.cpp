// Padded texts: the size with padding, and the block-by-block comparison
// against where a differing byte lies, for every place in three blocks.
#include "base/padded_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarnwick {
namespace {

TEST(PaddedText, SizeIsRoundedUpToAMultipleOfEight) {
  const struct {
    uint64_t n;
    uint64_t padded;
  } cases[] = {{0, 0}, {1, 8}, {7, 8}, {8, 8}, {9, 16}, {15, 16}, {16, 16}, {17, 24}, {65535, 65536}};
  for (const auto& c : cases) {
    EXPECT_EQ(PaddedSize(c.n), c.padded) << c.n;
    EXPECT_EQ(PaddedSize(static_cast<uint32_t>(c.n)), static_cast<uint32_t>(c.padded)) << c.n;
  }
}

// Two texts of 24 bytes with their padding, alike but for one byte: the
// first n bytes compare the same exactly when the byte lies beyond the
// block that holds byte n - 1, which is compared whole.
TEST(PaddedText, BlocksComparedUpToTheBlockHoldingTheLastByte) {
  constexpr size_t kBytes = 24;
  for (size_t place = 0; place < kBytes; ++place) {
    std::vector<char> a(kBytes, 'K');
    std::vector<char> b = a;
    b[place] = 'M';
    for (size_t n = 0; n <= kBytes; ++n) {
      const bool differs = place < PaddedSize(n);
      EXPECT_EQ(SamePaddedBlocks(a.data(), b.data(), n), !differs) << place << " " << n;
      EXPECT_EQ(SamePaddedBlocks(b.data(), a.data(), n), !differs) << place << " " << n;
    }
  }
}

}  // namespace
}  // namespace tarnwick
