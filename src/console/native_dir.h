// What the INClude files of a whole program need to know of the file
// system, beyond opening and reading: what a path names (and which file it
// is, however it is spelled), what a directory holds, and the platform's
// conventions for names. Each platform provides it in a file of its own
// (posix/native_dir.cpp, windows/native_dir.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/native_file.h"

namespace tarnwick::native {

enum class EntryKind { kMissing, kRegular, kDirectory, kOther };

// The identity of a file on disk: the device (volume) and the file's number
// on it. Two paths with the same identity reach the same file.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What the path names, links followed; a FIFO, a device or a socket is
// kOther. `identity` (when given) is filled for every kind but kMissing.
// Never opens the file, so a FIFO is never waited on.
EntryKind Probe(const std::string& path, FileIdentity* identity);
// The identity of an open file, as Probe gives it for a path that reaches
// it. Taken from the handle, it is that of the file being read, whatever
// the path names by now.
FileIdentity IdentityOf(Handle file);

// The names in a directory ("." and ".." left out), in byte order; empty
// when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);

// The separator of host paths: "/" on POSIX, "\" on Windows.
char PathSeparator();
// Whether two names that differ only in letter case name different files.
bool NamesAreCaseSensitive();
// Whether a drive letter ("c:") means anything in a path.
bool HonoursDrives();

}  // namespace tarnwick::native
