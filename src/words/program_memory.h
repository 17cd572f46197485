// Where the tables of a whole program take their memory.
//
// Why: a big program's tables (its words, their numbers and the lines the
// list is written from, the buffers its files are read through) come to a
// few hundred small pages, and the system's cost of bringing in a page at
// its first touch is greater than the work done on most of them. One large
// page (2 MB, where the system gives them) costs about as much as a hundred
// small ones. So once the files of the program come to kLargePageFrom
// bytes, the tables' blocks are cut one after the other from one large page
// while it lasts. Blocks beyond it, blocks of a smaller program, and all
// of them where there are no large pages come from the heap, as does every
// block too big for what is left of the page. A block given back within the
// page is taken again: the last one cut by the next block, any other by the
// next block of its size (a file's buffer, given back when the file is
// read, by the next file's). The others stay until the program is done (a
// table that grew leaves its smaller blocks behind, bounded by the page's
// size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "console/native_memory.h"

namespace tarnwick {

class ProgramMemory final : public std::pmr::memory_resource {
 public:
  // Files of at least this many bytes in all take their tables' blocks from
  // a large page: below it, the page would cost more than it saves.
  static constexpr int64_t kLargePageFrom = 256 * 1024;

  ProgramMemory() = default;
  ~ProgramMemory() override { native::UnmapLargePage(page_); }
  ProgramMemory(const ProgramMemory&) = delete;
  ProgramMemory& operator=(const ProgramMemory&) = delete;

  // Blocks are cut from a large page from now on, if the system gives one
  // (asked once).
  void UseLargePage();
  // Whether `p` lies in the large page.
  bool InLargePage(const void* p) const {
    const char* const c = static_cast<const char*>(p);
    return page_.data != nullptr && c >= page_.data && c < page_.data + page_.size;
  }

 private:
  void* do_allocate(size_t bytes, size_t alignment) override;
  void do_deallocate(void* p, size_t bytes, size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  struct Block {
    char* data;
    size_t bytes;
    size_t alignment;
  };

  bool asked_ = false;
  native::LargePage page_;
  size_t used_ = 0;  // page_.data to page_.data + used_ is cut
  size_t last_ = 0;  // where the last block cut starts
  std::vector<Block> given_back_;  // within the page, before the last one
};

}  // namespace tarnwick
