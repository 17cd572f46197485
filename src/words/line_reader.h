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
//   - A reader may be given a byte limit: the file then ends after that
//     many bytes, as if it were cut there, and no read asks for more.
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
#include <limits>
#include <memory>
#include <memory_resource>
#include <string_view>

#include "base/byte_loads.h"
#include "base/zero_bytes.h"
#include "console/files.h"

namespace tarnwick {

namespace line_end {

// Lines up to this long are searched eight bytes at a time, in one pass for
// both line ends; beyond it the library's search for one byte, run for each
// of the two, is the faster.
inline constexpr size_t kWordSearchBytes = 32;

size_t FindBeyondWords(const char* text, size_t size);

// The first line end (CR or LF) among the first `size` bytes; `size` when
// there is none. The end mark is not looked for here: its place in the
// buffer is found once a chunk, and `size` stops before it. Up to seven
// bytes after the first `size` may be loaded and must be readable.
inline size_t Find(const char* text, size_t size) {
  const size_t words_end = size < kWordSearchBytes ? size : kWordSearchBytes;
  for (size_t at = 0; at < words_end; at += 8) {
    const uint64_t word = LoadLittleEndian<uint64_t>(text + at);
    const uint64_t ends = BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n');
    if (ends != 0) {
      const size_t end = at + FirstMarkedByte(ends);
      return end < size ? end : size;
    }
  }
  return size <= kWordSearchBytes ? size : FindBeyondWords(text, size);
}

}  // namespace line_end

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
  // The buffer comes from `memory`.
  LineReader(Files& files, int number, std::function<void()> before_read = {}, bool slow_source = false,
             std::pmr::memory_resource* memory = std::pmr::new_delete_resource());
  ~LineReader() { memory_->deallocate(buffer_, kBufferBytes, alignof(uint64_t)); }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when no bytes are left or the next byte is 26. Inline: it runs
  // once a line, and the next byte is nearly always in the buffer already.
  bool AtEnd() {
    if (Ready()) return pos_ == mark_;
    return !NextByte() || pos_ == mark_;
  }
  // The next line, without its line end; empty at the end of the file. The
  // text stays valid until the next call of AtEnd or ReadLine.
  std::string_view ReadLine() {
    // The usual line, inline: the next byte is held, and a whole piece and
    // the byte after it lie before any end mark (so before the end of the
    // bytes held as well).
    if (!Ready() || mark_ - pos_ <= kMaxLineLength) return ReadLineAtEdge();
    const char* const text = buffer_;
    const size_t start = pos_;
    const size_t length = line_end::Find(text + start, kMaxLineLength);
    return TakeLineEnd(start + length, {text + start, length});
  }
  // At most `bytes` bytes of the file are read, counted from its start;
  // before the first line is read. (A setting of its own, not one more
  // argument of the constructor: one more would be passed on the stack,
  // which costs the single-file collection's loop a register.)
  static constexpr int64_t kNoByteLimit = std::numeric_limits<int64_t>::max();
  void LimitTo(int64_t bytes) { byte_limit_ = bytes; }
  // Bytes consumed by the lines read so far, line ends included.
  int64_t Consumed() const { return moved_ + static_cast<int64_t>(pos_); }
  // Whether `line`, the line just handed out, begins a line as written: it
  // follows a line end or starts the file, rather than going on with a line
  // cut after 255 bytes. Asked before the next AtEnd or ReadLine. Nothing
  // is done for it on the way of a line: the byte before the line tells.
  // It is a line end, unless the line goes on with a piece, whose last byte
  // never is one. That byte is kept aside for a line at the front of the
  // buffer and for one moved aside.
  bool StartsWrittenLine(std::string_view line) const {
    if (line.empty()) return true;  // a piece after a cut holds at least one byte
    const char before = line.data() == spare_.data() ? spare_before_
                        : line.data() == buffer_     ? before_buffer_
                                                     : line.data()[-1];
    return before == '\n' || before == '\r';
  }
  // At the end of the file: whether it ended at the byte limit, every byte
  // up to it read and no end mark among them. Whether the file goes on
  // beyond is not asked.
  bool EndedAtLimit() const { return at_limit_ && mark_ == end_; }

 private:
  // Bytes after the end of the data that a word-at-a-time search may load;
  // they are kept initialised and never count as part of a line.
  static constexpr size_t kSlackBytes = 8;
  static constexpr size_t kBufferBytes = kChunkBytes + kSlackBytes;

  // The next byte is in the buffer and no line feeds are owed.
  bool Ready() const { return pos_ < end_ && !owed_line_feeds_; }
  // The one step after a line's text, which ends just before `at`, a byte
  // held (at < end_): the line end there, if any, is consumed (a line feed, or a carriage return
  // with every line feed after it), and the line is returned, moved aside
  // when its line feeds ran on into the next chunk. Line ends come before
  // the length test: an end directly after a full piece belongs to that
  // piece. The end mark is not a line end and is never consumed.
  std::string_view TakeLineEnd(size_t at, std::string_view line) {
    const char* const text = buffer_;
    const char next = text[at];
    if (next == '\n') {
      ++at;
    } else if (next == '\r') {
      ++at;
      while (at < end_ && text[at] == '\n') ++at;
      if (at == end_ && !physical_end_) {
        pos_ = at;
        return LineFeedsBeyondChunk(line);
      }
    }
    pos_ = at;
    return line;
  }
  // ReadLine near the end of the bytes held or the end mark, and at the
  // physical end.
  std::string_view ReadLineAtEdge();
  // Makes the next byte available, after any line feeds still owed to the
  // last carriage return; false at the physical end.
  bool NextByte();
  // Keeps the unread bytes, moved to the front, and reads more behind them.
  void Fill();
  void SkipLineFeeds();
  // The line feeds after a carriage return that reach the end of the
  // buffer: taken from the next chunk as well (on a file). Returns the line,
  // moved aside when the buffer had to be refilled under it.
  std::string_view LineFeedsBeyondChunk(std::string_view line);

  Files& files_;
  int number_;
  std::function<void()> before_read_;
  bool slow_source_;
  std::pmr::memory_resource* const memory_;
  char* const buffer_;
  std::array<char, kMaxLineLength> spare_{};
  // Bytes held: pos_ to end_. Every byte before pos_ is consumed.
  size_t pos_ = 0;
  size_t end_ = 0;
  // Consumed bytes that Fill has moved out of the buffer.
  int64_t moved_ = 0;
  // The place of the first end mark (byte 26) at or after pos_; end_ when
  // the bytes held have none. pos_ never passes it: the mark is never
  // consumed.
  size_t mark_ = 0;
  bool physical_end_ = false;
  bool owed_line_feeds_ = false;
  // The byte before the buffer's first, the last one Fill moved out (a
  // line feed before the file's first), and the one before the line kept
  // in spare_.
  char before_buffer_ = '\n';
  char spare_before_ = '\n';
  int64_t byte_limit_ = kNoByteLimit;
  // The physical end is the byte limit.
  bool at_limit_ = false;
};

}  // namespace tarnwick
