#include "words/program_memory.h"

#include <cstddef>
#include <new>

namespace tarnwick {

void ProgramMemory::UseLargePage() {
  if (asked_) return;
  asked_ = true;
  page_ = native::MapLargePage();
}

void* ProgramMemory::do_allocate(size_t bytes, size_t alignment) {
  for (size_t i = 0; i < given_back_.size(); ++i) {
    if (given_back_[i].bytes == bytes && given_back_[i].alignment == alignment) {
      char* const data = given_back_[i].data;
      given_back_.erase(given_back_.begin() + static_cast<std::ptrdiff_t>(i));
      return data;
    }
  }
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
  // The page is zeroed only once, so a block taken again holds what was
  // written there before, as memory from the heap may.
  char* const data = static_cast<char*>(p);
  if (data == page_.data + last_) {
    used_ = last_;
    return;
  }
  try {
    given_back_.push_back(Block{data, bytes, alignment});
  } catch (const std::bad_alloc&) {
    // Not taken again, then: it stays, as a block of the page may.
  }
}

}  // namespace tarnwick
