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
// comparison from `from` to `to` sees the byte exactly when it lies in a
// block it reads (the block holding byte `to - 1` is read whole), and its
// sign is that of the byte's difference, turned round by a key that turns
// the order round.
TEST(PaddedText, BlocksComparedFromTheFirstToTheBlockHoldingTheEnd) {
  constexpr size_t kBytes = 24;
  for (size_t place = 0; place < kBytes; ++place) {
    std::vector<char> a(kBytes, 'K');
    std::vector<char> b = a;
    b[place] = 'M';
    for (size_t from = 0; from < kBytes; from += 8) {
      for (size_t to = from + 1; to <= kBytes; ++to) {
        const bool seen = place >= from && place < PaddedSize(to);
        EXPECT_EQ(ComparePaddedBlocks(a.data(), b.data(), from, to), seen ? -1 : 0) << place << " " << from << " " << to;
        EXPECT_EQ(ComparePaddedBlocks(b.data(), a.data(), from, to), seen ? 1 : 0) << place << " " << from << " " << to;
        const auto reversed = [](uint64_t bytes) { return ~bytes; };
        EXPECT_EQ(ComparePaddedBlocks(a.data(), b.data(), from, to, reversed), seen ? 1 : 0) << place;
      }
    }
  }
}

// Where two blocks differ, the first decides, whatever the later holds.
TEST(PaddedText, TheFirstDifferingBlockDecides) {
  std::vector<char> a(24, 'K');
  std::vector<char> b = a;
  a[3] = 'A';   // a is less in the first block
  b[12] = 'A';  // b is less in the second
  EXPECT_EQ(ComparePaddedBlocks(a.data(), b.data(), 0, 24), -1);
  EXPECT_EQ(ComparePaddedBlocks(a.data(), b.data(), 8, 24), 1);
  EXPECT_EQ(ComparePaddedBlocks(a.data(), b.data(), 16, 24), 0);
}

}  // namespace
}  // namespace tarnwick
