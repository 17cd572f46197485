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

// Occurrences taken back are gone: the table holds the ones kept, and
// what is added after them follows them, across the ends of chunks as
// before. Taken back to nothing, within a chunk, to a chunk's end exactly
// and just after it.
TEST(Occurrences, TakenBackAndAddedAgain) {
  const size_t chunk = Occurrences::kChunk;
  for (const size_t kept : {size_t{0}, size_t{3}, chunk - 1, chunk, chunk + 1, 2 * chunk}) {
    SCOPED_TRACE(std::to_string(kept) + " kept");
    Occurrences occurrences;
    for (size_t i = 0; i < 2 * chunk + 9; ++i) occurrences.Add(Occurrence{1, static_cast<uint32_t>(i)});
    occurrences.TakeBackTo(kept);
    ASSERT_EQ(occurrences.size(), kept);
    for (size_t i = kept; i < kept + chunk + 2; ++i) occurrences.Add(Occurrence{2, static_cast<uint32_t>(i)});
    ASSERT_EQ(occurrences.size(), kept + chunk + 2);
    size_t next = 0;
    occurrences.VisitRange(0, occurrences.size(), [&](std::span<const Occurrence> piece, size_t) {
      for (const Occurrence& o : piece) {
        ASSERT_EQ(o.line, next);
        ASSERT_EQ(o.word, next < kept ? 1u : 2u);
        ++next;
      }
    });
    EXPECT_EQ(next, kept + chunk + 2);
  }
}

}  // namespace
}  // namespace tarnwick
