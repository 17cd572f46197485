// Windows file-system questions for the INClude files: identities from the
// volume serial number and the file index, listings from FindFirstFileW.
// Names are not case-sensitive and drive letters are honoured. Names reach
// the file calls as they reach the openings of native_file.cpp
// (windows/wide_name.h), and a listing gives them back the same way.
#include "console/native_dir.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

#include "windows/wide_name.h"

namespace tarnwick::native {
namespace {

// A file on disk has an identity and is a file or a directory; anything
// else (a pipe, a device) has none and is kOther.
EntryKind KindAndIdentity(HANDLE h, FileIdentity* identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) {
    if (identity != nullptr) *identity = FileIdentity{};
    return EntryKind::kOther;
  }
  if (identity != nullptr) {
    identity->device = info.dwVolumeSerialNumber;
    identity->file = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::kDirectory : EntryKind::kRegular;
}

}  // namespace

EntryKind Probe(const std::string& path, FileIdentity* identity) {
  if (path.empty()) return EntryKind::kMissing;
  // No access asked: only the file's kind and identity are wanted, and a
  // pipe or device is never waited on.
  HANDLE h = CreateFileW(WideName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return EntryKind::kMissing;
  const EntryKind kind = KindAndIdentity(h, identity);
  CloseHandle(h);
  return kind;
}

FileIdentity IdentityOf(Handle file) {
  FileIdentity identity;
  KindAndIdentity(reinterpret_cast<HANDLE>(file), &identity);
  return identity;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::string pattern = path.empty() ? std::string(".") : path;
  if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found{};
  HANDLE h = FindFirstFileW(WideName(pattern).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = NameOfWide(found.cFileName);
    if (!name.empty() && name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

char PathSeparator() { return '\\'; }
bool NamesAreCaseSensitive() { return false; }
bool HonoursDrives() { return true; }

}  // namespace tarnwick::native
