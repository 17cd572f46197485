// The numbered sequential files of a run: 1 the source, 2 the list file,
// 11 the defaults file.
//
// Names are the names the user typed. A bare name resolves in the working
// directory (the current directory, or the directory a test gives); a
// backslash in a name is taken as the host's directory separator, so
// "src\prog.bas" opens src/prog.bas. Failures while reading or writing an
// open file are raised as numbered run-time failures, 61 when the disk is
// full and 57 for any other input/output error, which name the file.
//
// A name that starts with a slash is a path from the root only when it
// holds a second slash and the text before that names an existing
// directory: "/home/jo/prog.bas" opens when /home is a directory. Any other
// such name is never opened: on the command line a slash at the start of an
// argument starts a switch, so such a name is a mistyped switch (/x, /z,
// /3, "/p/u" with no directory /p), and it must not reach a file at the
// root of the disk. A backslash is the way to write a directory, "\x"
// included.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/line_sink.h"
#include "console/native_dir.h"
#include "console/native_file.h"

namespace tarnwick {

class Files {
 public:
  // The output name of standard output: a list named "-" is written there.
  static constexpr const char* kStandardOutput = "-";

  // File numbers run from 1 to kLargestNumber.
  static constexpr int kLargestNumber = 255;

  // A confined Files opens nothing outside its working directory: a name
  // that would leave it ("\x", "..\x", a link that points out) is a
  // failed opening. For test and fuzz runs in a scratch directory.
  explicit Files(std::string working_directory = ".", bool confined = false);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Every opening returns false when it fails; WhyNotOpened then tells why.

  // Opens a file for reading (a directory counts as a failed opening; a
  // FIFO waits for its writer).
  bool OpenInput(int number, const std::string& name);
  // The same for a host path that is already resolved (an INClude file
  // found by the file system's own names), within the confinement.
  bool OpenInputPath(int number, const std::string& path);
  const std::string& WorkingDirectory() const { return working_directory_; }
  // The same for a regular file on disk only: anything else (a FIFO, a
  // device) is a failed opening, kNotRegular, and is never waited for.
  bool OpenRegularInput(int number, const std::string& name);
  // The first bytes (at most kHeadBytes) of a file just opened for
  // reading, none when they cannot be read; for telling a list by them.
  std::string FirstBytesOf(int number);
  // Decides whether an existing regular file that is not empty may be
  // emptied, from its first bytes (at most kHeadBytes of them).
  using MayEmpty = std::function<bool(std::string_view first_bytes)>;
  static constexpr size_t kHeadBytes = 256;

  // Opens a file to be written from its start. Fails (kInUse) when it is
  // the same file as one that is open for input: the source is never
  // replaced by its own list file. With `may_empty`, an existing regular
  // file that is not empty is replaced only when it says yes; otherwise
  // the opening fails (kKept) and the file is left as it is.
  //
  // A regular file, new or old, is written whole: under a temporary name
  // in its own directory ("<name>.new", or .new2 to .new9 when that is
  // taken), which takes the file's name (through a link, the linked file's)
  // only when Close has handed every byte to the system; until then the
  // old file is there as it was. A failed write or close, the way out of
  // a failed run (CloseAllQuietly), Discard, and a signal that ends the
  // program remove the temporary file. The new file gets the old one's
  // permissions. Where no temporary file can be made there (a directory
  // that may not be written in, a link that points nowhere), the file is
  // created or emptied in place at once, as is anything that is not a
  // regular file (a device, a FIFO, the terminal), which is written as it
  // stands.
  //
  // The name "-" (kStandardOutput) is standard output, written as it
  // stands: never emptied, never cut back (a shell's "> file" or ">> log"
  // is the user's), never asked `may_empty`.
  bool OpenOutput(int number, const std::string& name, const MayEmpty& may_empty = {});
  // Whether OpenOutput would open the file, without writing or emptying
  // anything: an existing regular file is only looked at; for a new one a
  // temporary file is made beside it and removed again. WhyNotOpened tells
  // why not.
  bool TryOutput(const std::string& name, const MayEmpty& may_empty = {});
  // Closes an output file without letting it take its place: a file being
  // written whole is removed and the old one stays; anything else is
  // closed with nothing more written. For an opening that only tries
  // whether a file can be written.
  void Discard(int number);
  // Creates the file whole or not at all: it is written under a temporary
  // name beside it ("<name>.new") and takes its own name only when Close
  // has handed every byte to the disk. A failed write, a failed close, or
  // the way out of a failed run (CloseAllQuietly) removes the temporary
  // file, and a file already under the name stays as it was.
  bool OpenOutputWhole(int number, const std::string& name);
  bool IsOpen(int number) const;
  // Why the last failed opening failed.
  OpenFailure WhyNotOpened() const { return why_not_opened_; }

  // What a name names, without opening it: nothing (also for a name that
  // is never opened), a file, or a directory. A directory at the root
  // named with a slash ("/home") is a directory, though never opened.
  native::PathKind KindOf(const std::string& name) const;

  // Length in bytes of an open file; 0 for one that is not a regular file.
  int64_t Length(int number);
  // Whether an open file is a regular file on disk (not a device or FIFO).
  bool IsRegular(int number);
  // The identity of an open file (console/native_dir.h): that of the file
  // being read, whatever its name reaches by now.
  native::FileIdentity Identity(int number);
  // Reads up to `size` bytes of an input file; 0 at its end.
  size_t Read(int number, char* buffer, size_t size);
  // The same for a file opened by OpenInputPath or OpenRegularInput,
  // without waiting: 0 also when no byte is there yet.
  size_t ReadWithoutWaiting(int number, char* buffer, size_t size);

  void Write(int number, std::string_view text);
  void WriteByte(int number, unsigned char byte);
  // Bytes written to an output file since it was opened.
  int64_t BytesWritten(int number) const;
  // The output file as a LineSink: lines end with CR LF.
  LineSink& Sink(int number);

  // Closes the file, writing what is buffered. When that write fails, the
  // file is incomplete: it is treated as on the way out of a failed run
  // (see CloseAllQuietly) before the failure is raised.
  void Close(int number);
  // Closes everything without raising: for the ways out of a failed run.
  // What is still open for writing then is not complete: a file written
  // whole never takes its name, and any other regular file (a list written
  // in place by a run that failed while writing it) is left empty rather
  // than cut off part-way; what is buffered for a device or a pipe, or
  // standard output, is still sent.
  void CloseAllQuietly() noexcept;

  // The host path of a name; empty for a name that is never opened (one
  // that starts with a slash but is no path from the root, or leaves a
  // confined working directory).
  std::string HostPath(const std::string& name) const;
  // Whether two names reach the same file: the same file on disk when both
  // exist, otherwise the same path once "." and ".." and links are resolved.
  bool SameFile(const std::string& a, const std::string& b) const;

 private:
  struct OpenFile;
  // Whether a name that starts with a slash is a path from the root.
  bool FromTheRoot(const std::string& name) const;
  // The host path of a name for an opening; empty, with the reason set,
  // when the name is never opened.
  std::string PathToOpen(const std::string& name);
  bool Fail(OpenFailure why);
  // OpenOutput; `trying`: for TryOutput, which only needs to know.
  bool OpenOutputAs(int number, const std::string& name, const MayEmpty& may_empty, bool trying);
  // Whether a number can be opened: in range and not open already.
  bool Free(int number);
  bool ReachesInput(native::Handle fd) const;
  OpenFile& Adopt(int number, native::Handle fd, bool output, const std::string& name);
  // Opens `path` for reading as file `number`, known as `name`; only a
  // regular file when `regular_only`.
  bool OpenReading(int number, const std::string& path, const std::string& name, bool regular_only);
  bool Inside(const std::string& path) const;
  // The open file of a number, or failure 52.
  OpenFile& Get(int number) const;
  void Flush(OpenFile& file);
  void Append(OpenFile& file, std::string_view text);

  std::string working_directory_;
  bool confined_ = false;
  OpenFailure why_not_opened_ = OpenFailure::kNone;
  // The open files by number; slot 0 is never used.
  std::array<std::unique_ptr<OpenFile>, kLargestNumber + 1> open_;
};

}  // namespace tarnwick
