// POSIX file-system questions for the INClude files: stat identities and
// directory listings. Names are case-sensitive and there are no drives.
#include "console/native_dir.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace tarnwick::native {

namespace {

// An inode number is unique only within its device, so both are kept.
FileIdentity IdentityIn(const struct stat& st) {
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

// stat follows symbolic links: a link to a regular file is kRegular, a dangling one kMissing. Any
// failure of stat counts as missing and leaves `identity` unwritten.
EntryKind Probe(const std::string& path, FileIdentity* identity) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return EntryKind::kMissing;
  if (identity != nullptr) *identity = IdentityIn(st);
  if (S_ISREG(st.st_mode)) return EntryKind::kRegular;
  if (S_ISDIR(st.st_mode)) return EntryKind::kDirectory;
  return EntryKind::kOther;
}

FileIdentity IdentityOf(Handle file) {
  struct stat st {};
  return ::fstat(static_cast<int>(file), &st) == 0 ? IdentityIn(st) : FileIdentity{};
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  // An empty path lists the current directory, though Probe calls it missing; a directory that
  // cannot be opened gives an empty list.
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // readdir promises no order; sorting by byte value makes it repeatable, "B" before "a".
  std::sort(names.begin(), names.end());
  return names;
}

char PathSeparator() { return '/'; }
bool NamesAreCaseSensitive() { return true; }
bool HonoursDrives() { return false; }

}  // namespace tarnwick::native
