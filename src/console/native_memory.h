// Memory in one large page, where the system gives such pages on request:
// for the tables of a big program, whose pages would otherwise be brought
// in one small page at a time (see words/program_memory.h).
#pragma once

#include <cstddef>

namespace tarnwick::native {

struct LargePage {
  char* data = nullptr;  // zeroed, aligned to its size; nullptr: none given
  size_t size = 0;
};

// A large page, or none where the system does not give them on request.
LargePage MapLargePage();
void UnmapLargePage(LargePage page);

}  // namespace tarnwick::native
