// The source file's line discipline: the byte stream of file 1 cut into the
// physical lines that every line number of the program counts.
//
//   - A carriage return ends a line and takes every line feed directly
//     after it, so CR LF (or CR LF LF) is one line end.
//   - A line feed that no carriage return takes ends a line as well, for
//     files written with Unix line ends: "A LF B" is two lines,
//     "A LF LF B" three, "A LF CR B" three ("A", "", "B").
//   - A line holds at most 255 bytes. After 255 bytes the line ends there
//     and the following bytes are the next physical line; a line end
//     directly after such a piece is that piece's own end (an exact
//     255-byte line is one line, with no empty line after it), and any
//     other byte starts the next piece.
//   - Byte 26 (Ctrl-Z) or the physical end ends the file; the text before
//     it is still a line. An empty line is a line.
//
// The file is read in chunks; only the chunk and the current line are held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/files.h"

namespace tarnwick {

class LineReader {
 public:
  static constexpr size_t kMaxLineLength = 255;
  static constexpr unsigned char kEndOfFileByte = 26;

  LineReader(Files& files, int number) : files_(files), number_(number) {}

  // True when no bytes are left or the next byte is 26.
  bool AtEnd();
  // Reads the next line, without its line end, into `line` (its capacity is
  // reused). At the end of the file it gives an empty line.
  void ReadLine(std::string& line);
  // Bytes consumed by the lines read so far, line ends included.
  int64_t Consumed() const { return consumed_; }

 private:
  // The next byte without consuming it; -1 at the physical end.
  int Peek();
  void Skip() { ++pos_; ++consumed_; }

  Files& files_;
  int number_;
  std::array<char, 8192> chunk_{};
  size_t pos_ = 0;
  size_t end_ = 0;
  bool physical_end_ = false;
  int64_t consumed_ = 0;
};

}  // namespace tarnwick
