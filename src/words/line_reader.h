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
// The file is read in large chunks into one buffer, and each line is handed
// out where it lies in that buffer, never copied: only the chunk is held.
// A line that runs past the end of the chunk is moved to the front of the
// buffer (at most 255 bytes) and the chunk refilled behind it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "console/files.h"

namespace tarnwick {

class LineReader {
 public:
  static constexpr size_t kMaxLineLength = 255;
  static constexpr unsigned char kEndOfFileByte = 26;
  static constexpr size_t kChunkBytes = 64 * 1024;

  // `before_read` runs before every read of the file, which on a slow source
  // (a pipe, a device) may wait for its bytes: the place to bring the screen
  // up to date first. On a `slow_source` a carriage return that ends the
  // bytes there are so far ends its line at once, and the line feeds that
  // follow it are taken when the next bytes come, instead of waiting to see
  // whether one follows; on a file (the default) they are looked for at
  // once, so Consumed() always includes them.
  LineReader(Files& files, int number, std::function<void()> before_read = {}, bool slow_source = false);

  // True when no bytes are left or the next byte is 26.
  bool AtEnd();
  // The next line, without its line end; empty at the end of the file. The
  // text stays valid until the next call of AtEnd or ReadLine.
  std::string_view ReadLine();
  // Bytes consumed by the lines read so far, line ends included.
  int64_t Consumed() const { return consumed_; }

 private:
  // Makes the next byte available, after any line feeds still owed to the
  // last carriage return; false at the physical end.
  bool NextByte();
  // Keeps the unread bytes, moved to the front, and reads more behind them.
  void Fill();
  void SkipLineFeeds();

  Files& files_;
  int number_;
  std::function<void()> before_read_;
  bool slow_source_;
  std::unique_ptr<char[]> buffer_;
  std::array<char, kMaxLineLength> spare_{};
  size_t pos_ = 0;
  size_t end_ = 0;
  // The place of the first end mark (byte 26) at or after pos_; end_ when
  // the bytes held have none. pos_ never passes it: the mark is never
  // consumed.
  size_t mark_ = 0;
  bool physical_end_ = false;
  bool owed_line_feeds_ = false;
  int64_t consumed_ = 0;
};

}  // namespace tarnwick
