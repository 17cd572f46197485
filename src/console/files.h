// The numbered sequential files of a run: 1 the source, 2 the list file,
// 11 the defaults file.
//
// Names are the names the user typed. A bare name resolves in the working
// directory (the current directory, or the directory a test gives); a
// backslash in a name is taken as the host's directory separator, so
// "src\prog.bas" opens src/prog.bas. Failures while reading or writing an
// open file are raised as numbered run-time failures: 61 when the disk is
// full, 62 for input past the end, 57 for any other input/output error.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "console/line_sink.h"
#include "console/native_file.h"

namespace tarnwick {

class Files {
 public:
  explicit Files(std::string working_directory = ".");
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // False when the file cannot be opened for reading (a directory counts as
  // a failed opening).
  bool OpenInput(int number, const std::string& name);
  // Creates the file or empties it. False when it cannot be created, and
  // when it is the same file as one that is open for input: the source is
  // never emptied by its own list file.
  bool OpenOutput(int number, const std::string& name);
  bool IsOpen(int number) const;

  // Length in bytes of an open file.
  int64_t Length(int number);
  // Reads up to `size` bytes of an input file; 0 at its end.
  size_t Read(int number, char* buffer, size_t size);
  // Reads a number: blanks and line ends before it are skipped; it ends at
  // a comma, a blank or a line end. Sets `ok` false when the field is not a
  // number. Failure 62 when the file ends first.
  double ReadNumber(int number, bool& ok);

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

  std::string HostPath(const std::string& name) const;
  // Whether two names reach the same file: the same file on disk when both
  // exist, otherwise the same path once "." and ".." and links are resolved.
  bool SameFile(const std::string& a, const std::string& b) const;

 private:
  struct OpenFile;
  void Adopt(int number, native::Handle fd, bool output, const std::string& name);
  OpenFile& Get(int number);
  const OpenFile& Get(int number) const;
  void Flush(OpenFile& file);

  std::string working_directory_;
  std::map<int, std::unique_ptr<OpenFile>> open_;
};

}  // namespace tarnwick
