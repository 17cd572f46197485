// Windows gives large pages only to accounts that hold the privilege to
// lock pages in memory, which users' accounts lack: none is asked for, and
// a big program's tables stay on the heap.
#include "console/native_memory.h"

namespace tarnwick::native {

LargePage MapLargePage() { return {}; }

void UnmapLargePage(LargePage) {}

}  // namespace tarnwick::native
