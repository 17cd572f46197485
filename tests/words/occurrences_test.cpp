// The whole program's occurrence records across the ends of their chunks:
// what is added is what is read back, one by one and piece by piece.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "words/program.h"

namespace tarnwick {
namespace {

TEST(Occurrences, ReadBackAcrossChunks) {
  constexpr size_t kCount = 3 * Occurrences::kChunk + 5;
  Occurrences occurrences;
  EXPECT_EQ(occurrences.size(), 0u);
  for (size_t i = 0; i < kCount; ++i) {
    occurrences.Add(Occurrence{static_cast<uint32_t>(i * 7), static_cast<uint32_t>(i)});
    ASSERT_EQ(occurrences.size(), i + 1);
  }
  for (size_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(occurrences[i].word, i * 7) << i;
    ASSERT_EQ(occurrences[i].line, i) << i;
  }
  // Ranges that start and end on either side of a chunk's end, within one
  // chunk, and empty ones.
  const size_t chunk = Occurrences::kChunk;
  const std::pair<size_t, size_t> ranges[] = {
      {0, kCount}, {chunk - 1, chunk + 1}, {chunk, 2 * chunk}, {5, 9}, {chunk - 3, 3 * chunk + 2}, {7, 7}, {kCount, kCount}};
  for (const auto& [first, end] : ranges) {
    size_t next = first;
    occurrences.VisitRange(first, end, [&](std::span<const Occurrence> piece, size_t number) {
      EXPECT_EQ(number, next);
      EXPECT_FALSE(piece.empty());
      for (const Occurrence& o : piece) EXPECT_EQ(o.line, next++);
    });
    EXPECT_EQ(next, end) << first << " to " << end;
  }
}

}  // namespace
}  // namespace tarnwick
