// POSIX file calls for Files: file descriptors, fstat identities. Bytes
// are read and written as they stand, except that a list that is the
// terminal itself (\dev\tty) gets the glyphs of its bytes, as the screen
// shows them.
#include "console/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/failure.h"
#include "console/glyphs.h"
#include "posix/locale_glyphs.h"
#include "posix/terminal_mode.h"

namespace tarnwick::native {
namespace {

// A write beyond the file-size limit (EFBIG) is a disk full for this file.
[[noreturn]] void RaiseForErrno(int error) {
  RaiseFailure(error == ENOSPC || error == EDQUOT || error == EFBIG ? failure::kDiskFull : failure::kDeviceIoError,
               place::kPosixWriteFailed);
}

int Fd(Handle file) { return static_cast<int>(file); }

// The reason behind an errno of a failed opening. For writing, every
// reason but a directory or a refused permission means that no file can be
// made under that name: its directory is missing, or read-only, or full.
OpenFailure FailureFor(int error, bool output) {
  switch (error) {
    case EISDIR:
      return OpenFailure::kDirectory;
    case EACCES:
    case EPERM:
      return OpenFailure::kDenied;
    case ENOENT:
    case ENOTDIR:
      return output ? OpenFailure::kCannotCreate : OpenFailure::kMissing;
    default:
      return output ? OpenFailure::kCannotCreate : OpenFailure::kOther;
  }
}

void Set(OpenFailure* failure, OpenFailure value) {
  if (failure != nullptr) *failure = value;
}

// An opening that a signal interrupts (a stop and continue while a FIFO
// waits for its writer, say) is tried again, not taken as a failure.
Handle OpenRetrying(const std::string& path, int flags, OpenFailure* failure) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Set(failure, FailureFor(errno, (flags & O_WRONLY) != 0));
    return kNoFile;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    Set(failure, OpenFailure::kDirectory);
    return kNoFile;
  }
  return fd;
}

}  // namespace

std::string HostPath(const std::string& working_directory, const std::string& name) {
  std::string path = name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (!path.empty() && path[0] != '/' && working_directory != ".") path = working_directory + "/" + path;
  return path;
}

Handle OpenRead(const std::string& path, OpenFailure* failure) {
  return OpenRetrying(path, O_RDONLY | O_CLOEXEC, failure);
}

// A FIFO opened for reading waits for a writer, so nothing that is not a
// regular file is opened in the usual way: the name is looked at first,
// and the opening itself does not wait (O_NONBLOCK), in case the name was
// given to a FIFO in between; the descriptor then shows what was opened.
Handle OpenReadRegular(const std::string& path, OpenFailure* failure) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Set(failure, S_ISDIR(st.st_mode) ? OpenFailure::kDirectory : OpenFailure::kNotRegular);
    return kNoFile;
  }
  const Handle fd = OpenRetrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, failure);
  if (fd == kNoFile) return kNoFile;
  if (!IsRegular(fd)) {
    ::close(Fd(fd));
    Set(failure, OpenFailure::kNotRegular);
    return kNoFile;
  }
  const int flags = ::fcntl(Fd(fd), F_GETFL);
  if (flags >= 0) ::fcntl(Fd(fd), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

Handle OpenWrite(const std::string& path, OpenFailure* failure) {
  return OpenRetrying(path, O_WRONLY | O_CREAT | O_CLOEXEC, failure);
}

Handle OpenWriteExisting(const std::string& path, OpenFailure* failure) {
  const Handle fd = OpenRetrying(path, O_WRONLY | O_CLOEXEC, failure);
  if (fd == kNoFile && failure != nullptr && (errno == ENOENT)) *failure = OpenFailure::kMissing;
  return fd;
}

Handle CreateTemporary(const std::string& path, OpenFailure* failure) {
  // Looked after before it exists, so that no signal finds it made and
  // not yet known.
  RemoveOnSignal(path);
  const Handle fd = OpenRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, failure);
  if (fd == kNoFile) {
    if (failure != nullptr && errno == EEXIST) *failure = OpenFailure::kOther;
    KeepOnSignal(path);
  }
  return fd;
}

void KeepTemporary(Handle) {}

void CopyPermissions(Handle from, Handle to) {
  struct stat st {};
  if (::fstat(Fd(from), &st) == 0) ::fchmod(Fd(to), st.st_mode & 07777);
}

Handle OpenStandardOutput() {
  const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  return fd < 0 ? kNoFile : fd;
}

PathKind KindOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return PathKind::kNone;
  return S_ISDIR(st.st_mode) ? PathKind::kDirectory : PathKind::kFile;
}

bool IsRegular(Handle file) {
  struct stat st {};
  return ::fstat(Fd(file), &st) == 0 && S_ISREG(st.st_mode);
}

bool Truncate(Handle file) { return ::ftruncate(Fd(file), 0) == 0; }

int64_t Length(Handle file) {
  struct stat st {};
  if (::fstat(Fd(file), &st) != 0) RaiseForErrno(errno);
  return S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
}

bool SameOpenFile(Handle a, Handle b) {
  struct stat sa {}, sb {};
  return ::fstat(Fd(a), &sa) == 0 && ::fstat(Fd(b), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool SamePath(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path pa = a;
  const fs::path pb = b;
  if (fs::exists(pa, error) && fs::exists(pb, error)) return fs::equivalent(pa, pb, error);
  const fs::path ca = fs::weakly_canonical(pa, error);
  if (error) return false;
  const fs::path cb = fs::weakly_canonical(pb, error);
  return !error && ca == cb;
}

size_t Read(Handle file, char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(Fd(file), buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) RaiseForErrno(errno);
  }
}

// The descriptor is made non-blocking for the one read and then put back
// as it was; when that cannot be done, nothing is read rather than waited
// for.
size_t ReadWithoutWaiting(Handle file, char* buffer, size_t size) {
  const int flags = ::fcntl(Fd(file), F_GETFL);
  const bool set = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (flags < 0 || (set && ::fcntl(Fd(file), F_SETFL, flags | O_NONBLOCK) != 0)) return 0;
  ssize_t n;
  do {
    n = ::read(Fd(file), buffer, size);
  } while (n < 0 && errno == EINTR);
  const int error = errno;
  if (set) ::fcntl(Fd(file), F_SETFL, flags);
  if (n >= 0) return static_cast<size_t>(n);
  if (error == EAGAIN || error == EWOULDBLOCK) return 0;
  RaiseForErrno(error);
}

namespace {

void WriteBytes(Handle file, const char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(Fd(file), bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseForErrno(errno);
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

void WriteAll(Handle file, const char* bytes, size_t size) {
  if (isatty(Fd(file))) {
    const std::string shown = EncodeForTerminal(std::string_view(bytes, size), LocaleGlyphSet());
    WriteBytes(file, shown.data(), shown.size());
  } else {
    WriteBytes(file, bytes, size);
  }
}

void Sync(Handle file) {
  while (::fsync(Fd(file)) != 0) {
    if (errno != EINTR) RaiseForErrno(errno);
  }
}

void Close(Handle file, bool report_errors) {
  if (::close(Fd(file)) != 0 && report_errors && errno != EINTR) RaiseForErrno(errno);
}

// Over an existing file the two are exchanged in one step, then the old
// one, now under the temporary name, is deleted: readers find the old file
// or the new one, as with a rename, and a file system that writes out a
// file renamed over another at once (ext4 does, taking it for an editor's
// save) does not hold the run up for it; a signal in between deletes the
// old file under the temporary name, and the new one stays. Where the
// exchange is not there (no such call, no file to exchange with), a plain
// rename.
bool Rename(const std::string& from, const std::string& to) {
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(from.c_str());
    KeepOnSignal(from);
    return true;
  }
#endif
  const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
  if (renamed) KeepOnSignal(from);
  return renamed;
}

void Remove(const std::string& path) {
  ::unlink(path.c_str());
  KeepOnSignal(path);
}

}  // namespace tarnwick::native
