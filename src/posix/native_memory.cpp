// One 2 MB page on Linux: an anonymous mapping aligned to 2 MB and marked
// for transparent huge pages, which the kernel then brings in whole at the
// first touch. Where the kernel has them switched off ("[never]"), or has
// no such advice, there is none: a mapping that would only be brought in
// one small page at a time gains nothing over the heap.
#include "console/native_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

namespace tarnwick::native {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// The setting reads "always [madvise] never", the one in force bracketed.
bool HugePagesOnRequest() {
  const int file = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  char modes[128];
  const ssize_t got = ::read(file, modes, sizeof modes);
  ::close(file);
  return got > 0 && std::string_view(modes, static_cast<size_t>(got)).find("[never]") == std::string_view::npos;
}

}  // namespace

LargePage MapLargePage() {
#ifdef MADV_HUGEPAGE
  if (!HugePagesOnRequest()) return {};
  // Twice the size, so that an aligned page lies within; the rest is given
  // back at once.
  void* const mapped = ::mmap(nullptr, 2 * kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return {};
  char* const start = static_cast<char*>(mapped);
  const uintptr_t at = reinterpret_cast<uintptr_t>(start);
  char* const page = start + ((kHugePage - at % kHugePage) % kHugePage);
  if (page > start) ::munmap(start, static_cast<size_t>(page - start));
  char* const end = start + 2 * kHugePage;
  if (page + kHugePage < end) ::munmap(page + kHugePage, static_cast<size_t>(end - (page + kHugePage)));
  if (::madvise(page, kHugePage, MADV_HUGEPAGE) != 0) {
    ::munmap(page, kHugePage);
    return {};
  }
  return {page, kHugePage};
#else
  return {};
#endif
}

void UnmapLargePage(LargePage page) {
  if (page.data != nullptr) ::munmap(page.data, page.size);
}

}  // namespace tarnwick::native
