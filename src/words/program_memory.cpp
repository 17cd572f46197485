#include "words/program_memory.h"

namespace tarnwick {

void ProgramMemory::UseLargePage() {
  if (asked_) return;
  asked_ = true;
  page_ = native::MapLargePage();
}

void* ProgramMemory::do_allocate(size_t bytes, size_t alignment) {
  if (page_.data != nullptr) {
    const size_t start = (used_ + alignment - 1) & ~(alignment - 1);
    if (start <= page_.size && bytes <= page_.size - start) {
      last_ = start;
      used_ = start + bytes;
      return page_.data + start;
    }
  }
  return std::pmr::new_delete_resource()->allocate(bytes, alignment);
}

void ProgramMemory::do_deallocate(void* p, size_t bytes, size_t alignment) {
  if (!InLargePage(p)) {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    return;
  }
  // The last block cut is taken again by the next; the page is zeroed only
  // once, so a block taken again holds what was written there before, as
  // memory from the heap may.
  if (static_cast<char*>(p) == page_.data + last_) used_ = last_;
}

}  // namespace tarnwick
