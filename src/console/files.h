// The numbered sequential files of a run: 1 the source, 2 the list file,
// 11 the defaults file.
//
// Names are the names the user typed. A bare name resolves in the working
// directory (the current directory, or the directory a test gives); a
// backslash in a name is taken as the host's directory separator, so
// "src\prog.bas" opens src/prog.bas. Failures while reading or writing an
// open file are raised as numbered run-time failures: 61 when the disk is
// full, 62 for input past the end, 57 for any other input/output error.
//
// A name that starts with a slash is never opened: on the command line a
// slash always starts an argument, so such a name is a mistyped switch
// (/x, /q, /3), and it must not reach a file at the root of the disk. A
// backslash is the way to write a directory, "\x" included.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "console/line_sink.h"
#include "console/native_file.h"

namespace tarnwick {

class Files {
 public:
  // A confined Files opens nothing outside its working directory: a name
  // that would leave it ("\x", "..\x", a link that points out) is a
  // failed opening. For test and fuzz runs in a scratch directory.
  explicit Files(std::string working_directory = ".", bool confined = false);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // False when the file cannot be opened for reading (a directory counts as
  // a failed opening).
  bool OpenInput(int number, const std::string& name);
  // The same for a host path that is already resolved (an INClude file
  // found by the file system's own names), within the confinement.
  bool OpenInputPath(int number, const std::string& path);
  const std::string& WorkingDirectory() const { return working_directory_; }
  // Decides whether an existing regular file that is not empty may be
  // emptied, from its first bytes (at most kHeadBytes of them).
  using MayEmpty = std::function<bool(std::string_view first_bytes)>;
  static constexpr size_t kHeadBytes = 256;

  // Creates the file or empties it. False when it cannot be created, and
  // when it is the same file as one that is open for input: the source is
  // never emptied by its own list file. With `may_empty`, an existing
  // regular file that is not empty is emptied only when it says yes;
  // otherwise the opening fails and the file is left as it is.
  bool OpenOutput(int number, const std::string& name, const MayEmpty& may_empty = {});
  // Creates the file whole or not at all: it is written under a temporary
  // name beside it ("<name>.new") and takes its own name only when Close
  // has written every byte. A failed write, a failed close, or the way out
  // of a failed run (CloseAllQuietly) removes the temporary file, and a
  // file already under the name stays as it was.
  bool OpenOutputWhole(int number, const std::string& name);
  bool IsOpen(int number) const;

  // Length in bytes of an open file; 0 for one that is not a regular file.
  int64_t Length(int number);
  // Whether an open file is a regular file on disk (not a device or FIFO).
  bool IsRegular(int number);
  // Reads up to `size` bytes of an input file; 0 at its end.
  size_t Read(int number, char* buffer, size_t size);
  // Reads a number: blanks and line ends before it are skipped; it ends at
  // a comma, a blank or a line end. Sets `ok` false when the field is not a
  // number. Failure 62 when the file ends first. A field longer than any
  // number can be (kLongestNumber bytes) is not a number, and no more than
  // kNumberScanLimit bytes are looked at for one number: a huge file, or a
  // device with no separator, is never read into memory or to its end.
  double ReadNumber(int number, bool& ok);
  static constexpr size_t kLongestNumber = 64;
  static constexpr size_t kNumberScanLimit = 1 << 16;

  void Write(int number, std::string_view text);
  void WriteByte(int number, unsigned char byte);
  // Bytes written to an output file since it was opened.
  int64_t BytesWritten(int number) const;
  // The output file as a LineSink: lines end with CR LF.
  LineSink& Sink(int number);

  void Close(int number);
  void CloseAll();
  // Closes everything without raising: for the ways out of a failed run.
  void CloseAllQuietly() noexcept;

  // The host path of a name; empty for a name that is never opened (one
  // that starts with a slash, or leaves a confined working directory).
  std::string HostPath(const std::string& name) const;
  // Whether two names reach the same file: the same file on disk when both
  // exist, otherwise the same path once "." and ".." and links are resolved.
  bool SameFile(const std::string& a, const std::string& b) const;

 private:
  struct OpenFile;
  void Adopt(int number, native::Handle fd, bool output, const std::string& name);
  bool Inside(const std::string& path) const;
  OpenFile& Get(int number);
  const OpenFile& Get(int number) const;
  void Flush(OpenFile& file);
  void Append(OpenFile& file, std::string_view text);
  void Forget(int number);

  std::string working_directory_;
  bool confined_ = false;
  std::map<int, std::unique_ptr<OpenFile>> open_;
  // The files of the small numbers a run uses (1, 2, 11), found without a
  // search of the map, which owns them.
  static constexpr int kQuickNumbers = 16;
  std::array<OpenFile*, kQuickNumbers> quick_{};
};

}  // namespace tarnwick
