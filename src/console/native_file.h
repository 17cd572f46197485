// The file calls that each platform provides to Files: open, read, write,
// close and tell two open files apart. A handle is the platform's own file
// descriptor or handle; kNoFile marks a failed opening.
//
// Read, write and sync failures are raised as numbered run-time failures: 61 when
// the disk is full, 57 for any other input/output error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnwick {

// Why a file could not be opened. The first group is the system's answer;
// the second are the refusals of Files itself (see console/files.h).
enum class OpenFailure {
  kNone,
  kMissing,       // no such file (for reading)
  kDirectory,     // the name is a directory
  kDenied,        // permission denied
  kCannotCreate,  // a file cannot be created under that name (no such
                  // directory, a read-only disk, a full one)
  kNotRegular,    // a FIFO, a device, a socket, where only a file on disk will do
  kOther,         // any other reason the system gives
  kInUse,         // the file is open for reading in this run
  kKept,          // an existing file that the caller does not let be emptied
  kSlashName,     // the name starts with a slash: a mistyped switch
};

}  // namespace tarnwick

namespace tarnwick::native {

using Handle = std::intptr_t;
inline constexpr Handle kNoFile = -1;

// The path of a typed name: a backslash is the directory separator, and a
// name that is not absolute resolves in `working_directory` ("." for the
// current directory).
std::string HostPath(const std::string& working_directory, const std::string& name);

// Opens an existing file for reading; a directory is a failed opening.
// A FIFO waits for its writer, as a reader of it must. On failure, sets
// `failure` (when given) to the reason.
Handle OpenRead(const std::string& path, OpenFailure* failure = nullptr);
// Opens an existing regular file for reading, and nothing else: anything
// that is not a file on disk (a FIFO, a device, a directory) is a failed
// opening, found without waiting for anything.
Handle OpenReadRegular(const std::string& path, OpenFailure* failure = nullptr);
// Opens a file for writing, creating it when missing but never emptying
// it: a directory is a failed opening.
Handle OpenWrite(const std::string& path, OpenFailure* failure = nullptr);

// Opens an existing file for writing without emptying it, and creates
// nothing: a missing file is kMissing, a directory kDirectory.
Handle OpenWriteExisting(const std::string& path, OpenFailure* failure = nullptr);
// Creates a new file for writing, never opening one that exists (that is
// a failure, kOther). It is temporary: should the program end before
// Rename gives it a name or Remove deletes it (a signal on POSIX, any end
// at all on Windows, where KeepTemporary must come before its Close), it
// is removed.
Handle CreateTemporary(const std::string& path, OpenFailure* failure = nullptr);
// The temporary file is about to be closed and given its name: Windows
// no longer deletes it when it is closed. Nothing to do on POSIX.
void KeepTemporary(Handle file);
// Gives the file `to` the permissions of the open file `from` (a list
// written anew keeps the permissions of the one it replaces); POSIX only.
void CopyPermissions(Handle from, Handle to);

// A handle of its own on the program's standard output (closing it leaves
// standard output open); kNoFile when there is none.
Handle OpenStandardOutput();

// What a path names, without opening it.
enum class PathKind { kNone, kFile, kDirectory };
PathKind KindOf(const std::string& path);
// Whether the file is a regular file on disk (not a device, FIFO or pipe).
bool IsRegular(Handle file);
// Empties a regular file opened by OpenWrite; false when it cannot.
bool Truncate(Handle file);
// The length of a regular file; 0 for anything else.
int64_t Length(Handle file);
// Whether two open handles reach the same file on disk.
bool SameOpenFile(Handle a, Handle b);
// Whether two paths reach the same file: the same file on disk when both
// exist, otherwise the same path once "." and ".." and links are resolved.
bool SamePath(const std::string& a, const std::string& b);

// Reads up to `size` bytes; 0 at the end. A read a signal interrupts is
// tried again.
size_t Read(Handle file, char* buffer, size_t size);
// The same for a file that OpenReadRegular opened, without waiting: 0
// also when no byte is there yet (a file of the system's, such as the
// kernel's message log, that gives its bytes as they come).
size_t ReadWithoutWaiting(Handle file, char* buffer, size_t size);
// Writes all `size` bytes. A file that is the terminal itself (a list
// named CON or \dev\tty) gets them as the screen shows them instead
// (EncodeForTerminal in console/glyphs.h): their glyphs, line ends kept.
void WriteAll(Handle file, const char* bytes, size_t size);
// Hands every byte written to the file to the disk itself (not only to
// the system's cache).
void Sync(Handle file);
// Closes the file. With `report_errors`, a close the system refuses (a
// write that fails only now) is raised as failure 61 or 57; without, the
// file is closed quietly whatever the system says.
void Close(Handle file, bool report_errors);

// Gives the file at `from` the path `to`, replacing a file already there,
// in one step: whoever looks at `to` finds the old file or the new one,
// never a part. Both paths are in the same directory. False when it cannot.
// A temporary file `from` is no longer removed when the program ends.
bool Rename(const std::string& from, const std::string& to);
// Deletes the file at `path`; quietly does nothing when it cannot. A
// temporary file is then no longer looked after.
void Remove(const std::string& path);

}  // namespace tarnwick::native
