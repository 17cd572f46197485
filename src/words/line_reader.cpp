#include "words/line_reader.h"

#include <algorithm>

namespace tarnwick {
namespace {

bool IsOrdinary(unsigned char c) { return c != '\r' && c != '\n' && c != LineReader::kEndOfFileByte; }

}  // namespace

int LineReader::Peek() {
  if (pos_ == end_) {
    if (physical_end_) return -1;
    pos_ = 0;
    end_ = files_.Read(number_, chunk_.data(), chunk_.size());
    if (end_ == 0) {
      physical_end_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(chunk_[pos_]);
}

bool LineReader::AtEnd() {
  const int next = Peek();
  return next < 0 || next == kEndOfFileByte;
}

void LineReader::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    const int c = Peek();
    if (c < 0 || c == kEndOfFileByte) return;  // the end mark is not consumed
    // Line ends come before the length test: an end directly after a full
    // piece belongs to that piece.
    if (c == '\r') {
      Skip();
      while (Peek() == '\n') Skip();
      return;
    }
    if (c == '\n') {
      Skip();
      return;
    }
    if (line.size() == kMaxLineLength) return;
    // The run of ordinary bytes that starts here, up to the next line end
    // or end mark, the end of the chunk or the end of the line's room.
    const size_t limit = std::min(end_ - pos_, kMaxLineLength - line.size());
    size_t run = 1;
    while (run < limit && IsOrdinary(static_cast<unsigned char>(chunk_[pos_ + run]))) ++run;
    line.append(chunk_.data() + pos_, run);
    pos_ += run;
    consumed_ += static_cast<int64_t>(run);
  }
}

}  // namespace tarnwick
