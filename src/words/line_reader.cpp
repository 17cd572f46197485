#include "words/line_reader.h"

#include <cstring>
#include <utility>

namespace tarnwick {
namespace line_end {

// Past the bytes searched a word at a time. A carriage return is searched
// first over the rest: most lines end at one, so line feeds are then
// looked for only in the line before it.
size_t FindBeyondWords(const char* text, size_t size) {
  const char* rest = text + kWordSearchBytes;
  size_t end = size - kWordSearchBytes;
  if (const void* cr = std::memchr(rest, '\r', end)) end = static_cast<size_t>(static_cast<const char*>(cr) - rest);
  if (const void* lf = std::memchr(rest, '\n', end)) end = static_cast<size_t>(static_cast<const char*>(lf) - rest);
  return kWordSearchBytes + end;
}

}  // namespace line_end

LineReader::LineReader(Files& files, int number, std::function<void()> before_read, bool slow_source,
                       std::pmr::memory_resource* memory)
    : files_(files),
      number_(number),
      before_read_(std::move(before_read)),
      slow_source_(slow_source),
      memory_(memory),
      buffer_(static_cast<char*>(memory->allocate(kBufferBytes, alignof(uint64_t)))) {}

void LineReader::Fill() {
  const bool mark_held = mark_ < end_;
  if (pos_ > 0) {
    before_buffer_ = buffer_[pos_ - 1];
    std::memmove(buffer_, buffer_ + pos_, end_ - pos_);
    moved_ += static_cast<int64_t>(pos_);
    end_ -= pos_;
    mark_ -= pos_;
    pos_ = 0;
  }
  // There is always room: at most a piece of a line is kept.
  size_t room = kChunkBytes - end_;
  const int64_t left = byte_limit_ - (moved_ + static_cast<int64_t>(end_));
  if (left < static_cast<int64_t>(room)) room = static_cast<size_t>(left);
  size_t got = 0;
  if (room == 0) {
    at_limit_ = true;
  } else {
    if (before_read_) before_read_();
    got = files_.Read(number_, buffer_ + end_, room);
  }
  if (got == 0) physical_end_ = true;
  // An end mark already held stays the first one; otherwise it is looked
  // for in the new bytes only.
  if (!mark_held) {
    const void* mark = std::memchr(buffer_ + end_, kEndOfFileByte, got);
    mark_ = mark != nullptr ? static_cast<size_t>(static_cast<const char*>(mark) - buffer_) : end_ + got;
  }
  end_ += got;
  std::memset(buffer_ + end_, 0, kSlackBytes);
}

bool LineReader::NextByte() {
  for (;;) {
    if (pos_ < end_) {
      if (!owed_line_feeds_) return true;
      SkipLineFeeds();
      if (pos_ < end_) return true;
    }
    if (physical_end_) return false;
    Fill();
  }
}

void LineReader::SkipLineFeeds() {
  while (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
  owed_line_feeds_ = pos_ == end_ && !physical_end_;
}

std::string_view LineReader::ReadLineAtEdge() {
  if (!Ready() && !NextByte()) return {};
  size_t length = 0;
  for (;;) {
    const size_t available = end_ - pos_;
    const size_t window = available < kMaxLineLength ? available : kMaxLineLength;
    const size_t before_mark = mark_ - pos_;
    length = line_end::Find(buffer_ + pos_, before_mark < window ? before_mark : window);
    // Done when the line end is there, when a whole piece and the byte
    // after it are there, or when the file has no more bytes.
    if (length < window || available > kMaxLineLength || physical_end_) break;
    Fill();
  }
  const std::string_view line(buffer_ + pos_, length);
  if (pos_ + length == end_) {  // the bytes held end with the line's text
    pos_ = end_;
    return line;
  }
  return TakeLineEnd(pos_ + length, line);
}

std::string_view LineReader::LineFeedsBeyondChunk(std::string_view line) {
  // The line feeds may go on in the next chunk. On a slow source they are
  // owed to the next read instead of waited for.
  owed_line_feeds_ = true;
  while (owed_line_feeds_ && !slow_source_) {
    // Refilling moves the buffer, so the line is kept aside first (once a
    // chunk at most).
    if (line.data() != spare_.data()) {
      spare_before_ = line.data() == buffer_ ? before_buffer_ : line.data()[-1];
      std::memcpy(spare_.data(), line.data(), line.size());
      line = std::string_view(spare_.data(), line.size());
    }
    owed_line_feeds_ = false;
    Fill();
    if (pos_ == end_) break;  // the physical end
    SkipLineFeeds();
  }
  return line;
}

}  // namespace tarnwick
