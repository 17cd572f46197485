// The memory of a whole program's tables: blocks from the heap until a
// large page is asked for, then cut from it one after the other while it
// lasts, a block given back taken again, and the heap again for what does
// not fit.
#include "words/program_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <vector>

namespace tarnwick {
namespace {

TEST(ProgramMemory, HeapUntilALargePageIsAskedFor) {
  ProgramMemory memory;
  void* const block = memory.allocate(4096, 8);
  EXPECT_FALSE(memory.InLargePage(block));
  std::memset(block, 1, 4096);
  memory.deallocate(block, 4096, 8);
}

TEST(ProgramMemory, BlocksCutFromTheLargePage) {
  ProgramMemory memory;
  memory.UseLargePage();
  void* const first = memory.allocate(100, 8);
  if (!memory.InLargePage(first)) {
    memory.deallocate(first, 100, 8);
    GTEST_SKIP() << "this system gives no large page on request";
  }
  // One after the other, each aligned as asked and apart from the others.
  void* const second = memory.allocate(4000, 64);
  ASSERT_TRUE(memory.InLargePage(second));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 64, 0u);
  EXPECT_GE(static_cast<char*>(second), static_cast<char*>(first) + 100);
  std::memset(first, 1, 100);
  std::memset(second, 2, 4000);
  EXPECT_EQ(static_cast<unsigned char*>(first)[99], 1);

  // The last block given back is cut again; another given back is taken
  // by the next block of its size only.
  memory.deallocate(second, 4000, 64);
  void* const again = memory.allocate(4000, 64);
  EXPECT_EQ(again, second);
  memory.deallocate(first, 100, 8);
  void* const after = memory.allocate(16, 8);
  EXPECT_GE(static_cast<char*>(after), static_cast<char*>(again) + 4000);
  EXPECT_EQ(memory.allocate(100, 8), first);
  EXPECT_NE(memory.allocate(100, 8), first);

  // A block bigger than what is left comes from the heap, and the page
  // goes on giving the smaller ones.
  void* const big = memory.allocate(size_t{4} << 20, 8);
  EXPECT_FALSE(memory.InLargePage(big));
  std::memset(big, 3, size_t{4} << 20);
  memory.deallocate(big, size_t{4} << 20, 8);
  void* const small = memory.allocate(32, 8);
  EXPECT_TRUE(memory.InLargePage(small));

  // Asked again, nothing changes.
  memory.UseLargePage();
  EXPECT_TRUE(memory.InLargePage(memory.allocate(8, 8)));
}

// Tables that grow past the page go on growing on the heap, their contents
// kept.
TEST(ProgramMemory, TablesGrowAcrossThePage) {
  ProgramMemory memory;
  memory.UseLargePage();
  std::pmr::vector<uint32_t> numbers(&memory);
  std::pmr::vector<uint64_t> others(&memory);
  for (uint32_t i = 0; i < 1000000; ++i) {
    numbers.push_back(i);
    if (i % 3 == 0) others.push_back(uint64_t{i} * 7);
  }
  for (uint32_t i = 0; i < 1000000; ++i) ASSERT_EQ(numbers[i], i);
  for (size_t k = 0; k < others.size(); ++k) ASSERT_EQ(others[k], 3 * k * 7);
}

}  // namespace
}  // namespace tarnwick
