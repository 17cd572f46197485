// Windows file-system questions for the INClude files: identities from the
// volume serial number and the file index, listings from FindFirstFileW.
// Names are not case-sensitive and drive letters are honoured. Names are
// bytes in the ANSI code page, as in native_file.cpp.
#include "console/native_dir.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

namespace tarnwick::native {
namespace {

std::wstring Wide(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), n);
  return wide;
}

std::string Narrow(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string bytes(static_cast<size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, -1, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

}  // namespace

EntryKind Probe(const std::string& path, FileIdentity* identity) {
  if (path.empty()) return EntryKind::kMissing;
  // No access asked: only the file's kind and identity are wanted, and a
  // pipe or device is never waited on.
  HANDLE h = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return EntryKind::kMissing;
  EntryKind kind = EntryKind::kOther;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info)) {
    kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::kDirectory : EntryKind::kRegular;
    if (identity != nullptr) {
      identity->device = info.dwVolumeSerialNumber;
      identity->file = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
  } else if (identity != nullptr) {
    *identity = FileIdentity{};
  }
  CloseHandle(h);
  return kind;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::string pattern = path.empty() ? std::string(".") : path;
  if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found{};
  HANDLE h = FindFirstFileW(Wide(pattern).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = Narrow(found.cFileName);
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
