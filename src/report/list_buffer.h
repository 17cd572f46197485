// The list file's lines as the list writer builds them: many lines held in
// one buffer and handed to the file in large pieces, and the line numbers
// formatted straight into that buffer.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <string_view>

#include "base/byte_loads.h"
#include "base/number_text.h"
#include "base/zero_bytes.h"
#include "console/line_sink.h"

namespace tarnwick {

// Whether the text holds a CR or a LF. The usual word, of up to 16 bytes,
// is looked at eight bytes at a time (base/zero_bytes.h): at most two
// loads, which overlap for 9 to 15 bytes, and no loop.
inline bool HoldsLineEnd(std::string_view text) {
  const auto line_ends = [](uint64_t bytes) { return BytesEqualTo(bytes, '\r') | BytesEqualTo(bytes, '\n'); };
  const size_t n = text.size();
  const char* const p = text.data();
  if (n <= 8) return line_ends(LoadUpTo8(p, n)) != 0;  // the bytes above n are zero, no line end
  if (n <= 16) return (line_ends(LoadLittleEndian<uint64_t>(p)) | line_ends(LoadLittleEndian<uint64_t>(p + n - 8))) != 0;
  for (const char c : text) {
    if (c == '\n' || c == '\r') return true;
  }
  return false;
}

// The lines of the list file, held and handed to the file in pieces of
// about kHandOverBytes, so the file gets one write per piece instead of one
// per line, word, blank run and number. Its column is the one the file
// would have. A text holding a line end of its own (a word can hold any
// byte) is passed to the file as it stands, after everything held, so the
// file keeps counting its columns by its own rule.
//
// Whoever writes to the file directly (page tops, the summary) calls
// HandOver first, so the file's bytes keep their order.
class ListBuffer final : public LineSink {
 public:
  static constexpr size_t kHandOverBytes = 32 * 1024;

  // The bytes held are kept in `memory`.
  explicit ListBuffer(std::pmr::memory_resource* memory = std::pmr::new_delete_resource()) : memory_(memory) {}
  ~ListBuffer() override { Release(); }
  ListBuffer(const ListBuffer&) = delete;
  ListBuffer& operator=(const ListBuffer&) = delete;

  void Open(LineSink& file) {
    file_ = &file;
    if (capacity_ < kInitialRoom) Grow(kInitialRoom);
  }

  void Write(std::string_view text) override {
    if (!HoldsLineEnd(text)) {
      Append(text);
      return;
    }
    HandOver();
    file_->Write(text);
  }
  // A text known to hold no line end (a word checked already, blanks). A
  // text of 4 to 16 bytes, the usual word, is copied as two words of the
  // machine that overlap, without a call.
  void Append(std::string_view text) {
    const size_t n = text.size();
    Room(n);
    char* const at = text_ + end_;
    const char* const from = text.data();
    if (n >= 8 && n <= 16) {
      char head[8], tail[8];
      std::memcpy(head, from, 8);
      std::memcpy(tail, from + n - 8, 8);
      std::memcpy(at, head, 8);
      std::memcpy(at + n - 8, tail, 8);
    } else if (n >= 4 && n < 8) {
      char head[4], tail[4];
      std::memcpy(head, from, 4);
      std::memcpy(tail, from + n - 4, 4);
      std::memcpy(at, head, 4);
      std::memcpy(at + n - 4, tail, 4);
    } else if (n > 0) {
      std::memcpy(at, from, n);
    }
    end_ += n;
  }
  // A line number as printed (PrintNumber), formatted in place: a 16-bit
  // one of the single-file list, or a 32-bit one of a whole program.
  template <std::signed_integral Signed>
  void AppendNumber(Signed value) {
    Room(kPrintedNumberRoom);
    end_ += PrintNumber(text_ + end_, value);
  }
  // `blanks` blanks and then a line number: what PadTo and AppendNumber
  // write when the line has not passed the number's column. The list
  // writer has the blanks from finding the field, so the column is not
  // read a second time.
  template <std::signed_integral Signed>
  void AppendNumberAfterBlanks(size_t blanks, Signed value) {
    if (blanks > 0) WriteBlanks(blanks);
    AppendNumber(value);
  }
  // The number just appended followed directly by `mark` (a mark of use):
  // the mark takes the place of its trailing blank, which follows it.
  void MarkNumber(char mark) {
    Room(1);
    text_[end_ - 1] = mark;
    text_[end_++] = ' ';
  }
  void EndLine() override {
    Room(2);
    text_[end_] = '\r';
    text_[end_ + 1] = '\n';
    end_ += 2;
    line_start_ = end_;
    line_column_ = 1;
    if (end_ >= kHandOverBytes) HandOver();
  }
  int Column() const override {
    return (line_column_ != 0 ? line_column_ : file_->Column()) + static_cast<int>(end_ - line_start_);
  }
  int Width() const override { return file_->Width(); }

  // Blanks for PadTo. The usual run of blanks is stored as one block of
  // kBlankBlock, of which only the blanks needed are kept.
  void WriteBlanks(size_t count) override {
    Room(count > kBlankBlock ? count : kBlankBlock);
    if (count <= kBlankBlock) {
      std::memcpy(text_ + end_, kBlanks, kBlankBlock);
    } else {
      std::memset(text_ + end_, ' ', count);
    }
    end_ += count;
  }

  // Hands everything held to the file.
  void HandOver() {
    if (end_ == 0) return;
    const std::string_view held(text_, end_);
    end_ = 0;
    line_start_ = 0;
    line_column_ = 0;
    file_->Write(held);
  }
  // On the way out of a failure: the complete lines held go to the file, as
  // they would have had they been handed over one by one; the line in
  // progress does not. Never raises.
  void HandOverLinesQuietly() noexcept {
    end_ = line_start_;
    try {
      HandOver();
    } catch (...) {
      // The run is already ending with a failure of its own.
    }
  }

 private:
  static constexpr size_t kInitialRoom = kHandOverBytes + 1024;
  static constexpr size_t kBlankBlock = 32;
  static constexpr char kBlanks[kBlankBlock + 1] = "                                ";

  // Room for `more` bytes after those held, which stay as they are.
  void Room(size_t more) {
    if (capacity_ - end_ < more) Grow(2 * (end_ + more));
  }
  void Grow(size_t capacity) {
    char* const grown = static_cast<char*>(memory_->allocate(capacity, alignof(uint64_t)));
    if (end_ > 0) std::memcpy(grown, text_, end_);
    Release();
    text_ = grown;
    capacity_ = capacity;
  }
  void Release() {
    if (text_ != nullptr) memory_->deallocate(text_, capacity_, alignof(uint64_t));
  }

  LineSink* file_ = nullptr;
  // The held bytes are the first end_ of text_; the line in progress starts
  // at line_start_, in column line_column_, or, when no line has ended
  // since the last hand-over (line_column_ 0), wherever the file stands:
  // nobody else writes to the file while bytes are held.
  std::pmr::memory_resource* const memory_;
  char* text_ = nullptr;
  size_t capacity_ = 0;
  size_t end_ = 0;
  size_t line_start_ = 0;
  int line_column_ = 0;
};

}  // namespace tarnwick
