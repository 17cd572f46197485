// Windows file calls for Files: CreateFileW handles, identities from the
// volume serial number and the file index.
//
// Names are UTF-8, as the wide command line gave them (console/
// process_start.h), and reach the file calls in UTF-16 (windows/
// wide_name.h), so every name that was typed reaches its file, whatever
// the ANSI code page. The file calls
// never translate anything: no CR LF for LF, no end at byte 26; they read
// and write bytes. The one exception is a list that is the console itself
// (CON): it gets the glyphs of its bytes, as the screen shows them.
#include "console/native_file.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstring>
#include <string>

#include "base/failure.h"
#include "console/glyphs.h"
#include "windows/wide_name.h"

namespace tarnwick::native {
namespace {

HANDLE Win(Handle file) { return reinterpret_cast<HANDLE>(file); }

[[noreturn]] void RaiseForError(DWORD error) {
  RaiseFailure(error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? failure::kDiskFull
                                                                             : failure::kDeviceIoError,
               place::kWindowsWriteFailed);
}

// A console handle: GetConsoleMode answers for one with read access. One
// opened for writing only (the list file "CON") is known by WriteConsoleW
// taking an empty text, which every other device (NUL, a port) refuses.
bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  if (GetConsoleMode(h, &mode)) return true;
  if (GetFileType(h) != FILE_TYPE_CHAR) return false;
  DWORD written = 0;
  return WriteConsoleW(h, L"", 0, &written, nullptr) != 0;
}

void Set(OpenFailure* failure, OpenFailure value) {
  if (failure != nullptr) *failure = value;
}

// The reason behind a failed CreateFileW. A directory is refused as
// "access denied", so the name is looked at to tell the two apart. For
// writing, every reason but a directory or a refused permission means that
// no file can be made under that name.
OpenFailure FailureFor(DWORD error, const std::wstring& path, bool output) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return OpenFailure::kDirectory;
  }
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return OpenFailure::kDenied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return output ? OpenFailure::kCannotCreate : OpenFailure::kMissing;
    default:
      return output ? OpenFailure::kCannotCreate : OpenFailure::kOther;
  }
}

// An opened directory is a failed opening; CreateFileW refuses most of them
// already (no FILE_FLAG_BACKUP_SEMANTICS), this catches the rest.
Handle Checked(HANDLE h, const std::wstring& path, bool output, OpenFailure* failure) {
  if (h == INVALID_HANDLE_VALUE) {
    Set(failure, FailureFor(GetLastError(), path, output));
    return kNoFile;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(h) == FILE_TYPE_DISK &&
      (!GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(h);
    Set(failure, OpenFailure::kDirectory);
    return kNoFile;
  }
  return reinterpret_cast<Handle>(h);
}

// Both handles name files on disk, and the same one: the same volume and
// the same file index. The 128-bit identity comes first (ReFS needs it),
// the 64-bit one of GetFileInformationByHandle when it is not available.
bool SameIdentity(HANDLE a, HANDLE b) {
  if (GetFileType(a) != FILE_TYPE_DISK || GetFileType(b) != FILE_TYPE_DISK) return false;
  FILE_ID_INFO ia{}, ib{};
  if (GetFileInformationByHandleEx(a, FileIdInfo, &ia, sizeof ia) &&
      GetFileInformationByHandleEx(b, FileIdInfo, &ib, sizeof ib)) {
    return ia.VolumeSerialNumber == ib.VolumeSerialNumber &&
           std::memcmp(ia.FileId.Identifier, ib.FileId.Identifier, sizeof ia.FileId.Identifier) == 0;
  }
  BY_HANDLE_FILE_INFORMATION fa{}, fb{};
  return GetFileInformationByHandle(a, &fa) && GetFileInformationByHandle(b, &fb) &&
         fa.dwVolumeSerialNumber == fb.dwVolumeSerialNumber && fa.nFileIndexHigh == fb.nFileIndexHigh &&
         fa.nFileIndexLow == fb.nFileIndexLow;
}

// A handle that only asks about the file (no read or write access), for
// files and directories alike.
HANDLE OpenForIdentity(const std::wstring& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (got == 0 || got >= n) return {};
  full.resize(got);
  return full;
}

}  // namespace

// A backslash is the directory separator and a drive letter is a drive, as
// Windows has them; a forward slash is left as typed (the command line has
// taken every slash that starts a switch already).
std::string HostPath(const std::string& working_directory, const std::string& name) {
  const bool absolute = (!name.empty() && (name[0] == '\\' || name[0] == '/')) ||
                        (name.size() >= 2 && name[1] == ':');
  if (absolute || working_directory == ".") return name;
  std::string path = working_directory;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + name;
}

Handle OpenRead(const std::string& path, OpenFailure* failure) {
  // Others may read and write the source meanwhile, as on POSIX; the list
  // file guard then finds an opening of the same file by its identity.
  const std::wstring wide = WideName(path);
  return Checked(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                 wide, false, failure);
}

// Opening a device or a pipe does not wait here, so the handle itself
// shows whether a file on disk was opened.
Handle OpenReadRegular(const std::string& path, OpenFailure* failure) {
  const Handle file = OpenRead(path, failure);
  if (file == kNoFile || IsRegular(file)) return file;
  CloseHandle(Win(file));
  Set(failure, OpenFailure::kNotRegular);
  return kNoFile;
}

Handle OpenWrite(const std::string& path, OpenFailure* failure) {
  // OPEN_ALWAYS creates a missing file and keeps an existing one whole.
  const std::wstring wide = WideName(path);
  return Checked(CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                 wide, true, failure);
}

Handle OpenWriteExisting(const std::string& path, OpenFailure* failure) {
  const std::wstring wide = WideName(path);
  const HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD error = GetLastError();
  const Handle file = Checked(h, wide, true, failure);
  if (file == kNoFile && failure != nullptr && (error == ERROR_FILE_NOT_FOUND) && *failure != OpenFailure::kDirectory) {
    *failure = OpenFailure::kMissing;
  }
  return file;
}

namespace {

// Whether Windows deletes the file when its last handle is closed.
bool SetDeleteOnClose(HANDLE h, bool remove) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = remove ? TRUE : FALSE;
  return SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

}  // namespace

// Marked for deletion at once: however the program ends before its name is
// given, the system deletes it when the handle goes.
Handle CreateTemporary(const std::string& path, OpenFailure* failure) {
  const std::wstring wide = WideName(path);
  const HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    Set(failure, error == ERROR_FILE_EXISTS ? OpenFailure::kOther : FailureFor(error, wide, true));
    return kNoFile;
  }
  SetDeleteOnClose(h, true);
  return reinterpret_cast<Handle>(h);
}

void KeepTemporary(Handle file) { SetDeleteOnClose(Win(file), false); }

void CopyPermissions(Handle, Handle) {}

Handle OpenStandardOutput() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE own = nullptr;
  if (output == INVALID_HANDLE_VALUE || output == nullptr ||
      !DuplicateHandle(GetCurrentProcess(), output, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return kNoFile;
  }
  return reinterpret_cast<Handle>(own);
}

PathKind KindOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideName(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNone;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kDirectory : PathKind::kFile;
}

bool IsRegular(Handle file) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(Win(file)) == FILE_TYPE_DISK && GetFileInformationByHandle(Win(file), &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Truncate(Handle file) {
  LARGE_INTEGER zero{};
  return SetFilePointerEx(Win(file), zero, nullptr, FILE_BEGIN) && SetEndOfFile(Win(file));
}

int64_t Length(Handle file) {
  if (GetFileType(Win(file)) != FILE_TYPE_DISK) return 0;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(Win(file), &size)) RaiseForError(GetLastError());
  return static_cast<int64_t>(size.QuadPart);
}

bool SameOpenFile(Handle a, Handle b) { return SameIdentity(Win(a), Win(b)); }

// Two spellings of one file ("PROG.BAS" and "prog.bas", ".\prog.bas", an
// 8.3 name, a hard link) are the same file by identity when both exist;
// otherwise their full paths are compared without regard to case, as the
// file system compares names.
bool SamePath(const std::string& a, const std::string& b) {
  const std::wstring wa = WideName(a);
  const std::wstring wb = WideName(b);
  const HANDLE ha = OpenForIdentity(wa);
  const HANDLE hb = OpenForIdentity(wb);
  const bool both = ha != INVALID_HANDLE_VALUE && hb != INVALID_HANDLE_VALUE;
  const bool same = both && SameIdentity(ha, hb);
  if (ha != INVALID_HANDLE_VALUE) CloseHandle(ha);
  if (hb != INVALID_HANDLE_VALUE) CloseHandle(hb);
  if (both) return same;
  const std::wstring fa = FullPath(wa);
  const std::wstring fb = FullPath(wb);
  if (fa.empty() || fb.empty()) return false;
  return CompareStringOrdinal(fa.c_str(), static_cast<int>(fa.size()), fb.c_str(), static_cast<int>(fb.size()),
                              TRUE) == CSTR_EQUAL;
}

size_t Read(Handle file, char* buffer, size_t size) {
  DWORD got = 0;
  const DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  if (ReadFile(Win(file), buffer, want, &got, nullptr)) return got;
  const DWORD error = GetLastError();
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;  // the writer is done
  RaiseForError(error);
}

// A file on disk, the only kind OpenReadRegular opens, never makes a read
// wait for bytes to come.
size_t ReadWithoutWaiting(Handle file, char* buffer, size_t size) { return Read(file, buffer, size); }

namespace {

// A list on the console: its bytes as the screen shows them, line ends
// as line ends and every other byte its code page 437 glyph, written as
// UTF-16 so that neither the console's code page nor its handling of
// escape sequences changes what shows.
void WriteGlyphs(HANDLE console, const char* bytes, size_t size) {
  std::wstring text;
  text.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text += MovesTheCursorOnly(byte) ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(Cp437CodePoint(byte));
  }
  size_t done = 0;
  while (done < text.size()) {
    const size_t left = text.size() - done;
    const DWORD chunk = left > 0x4000 ? 0x4000 : static_cast<DWORD>(left);
    DWORD n = 0;
    if (!WriteConsoleW(console, text.data() + done, chunk, &n, nullptr)) RaiseForError(GetLastError());
    if (n == 0) RaiseFailure(failure::kDeviceIoError, place::kWindowsWroteNothing);
    done += n;
  }
}

}  // namespace

void WriteAll(Handle file, const char* bytes, size_t size) {
  if (IsConsole(Win(file))) {
    WriteGlyphs(Win(file), bytes, size);
    return;
  }
  size_t done = 0;
  while (done < size) {
    const size_t left = size - done;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD n = 0;
    if (!WriteFile(Win(file), bytes + done, chunk, &n, nullptr)) RaiseForError(GetLastError());
    if (n == 0) RaiseFailure(failure::kDeviceIoError, place::kWindowsWroteNothing);
    done += n;
  }
}

void Sync(Handle file) {
  if (!FlushFileBuffers(Win(file))) RaiseForError(GetLastError());
}

void Close(Handle file, bool report_errors) {
  if (!CloseHandle(Win(file)) && report_errors) RaiseForError(GetLastError());
}

bool Rename(const std::string& from, const std::string& to) {
  return MoveFileExW(WideName(from).c_str(), WideName(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void Remove(const std::string& path) { DeleteFileW(WideName(path).c_str()); }

}  // namespace tarnwick::native
