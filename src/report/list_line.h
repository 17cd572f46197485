// The list file's lines as the list writer builds them: many lines held in
// one buffer and handed to the file in large pieces, and the line numbers
// formatted straight into that buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/line_sink.h"

namespace tarnwick {

// "00" to "99": numbers are formatted two digits at a time.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// A number as printed, written backwards so that it ends just before `end`:
// a blank (or "-"), the digits and one trailing blank. Returns where it
// starts; it takes at most kPrintedNumberRoom bytes.
inline constexpr size_t kPrintedNumberRoom = 24;
inline char* PrintNumberBefore(char* end, int64_t value) {
  char* first = end;
  *--first = ' ';
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  while (magnitude >= 100) {
    const size_t pair = 2 * static_cast<size_t>(magnitude % 100);
    magnitude /= 100;
    *--first = kDigitPairs[pair + 1];
    *--first = kDigitPairs[pair];
  }
  if (magnitude >= 10) {
    const size_t pair = 2 * static_cast<size_t>(magnitude);
    *--first = kDigitPairs[pair + 1];
    *--first = kDigitPairs[pair];
  } else {
    *--first = static_cast<char>('0' + magnitude);
  }
  *--first = value < 0 ? '-' : ' ';
  return first;
}

// The same, built in `room`.
inline std::string_view PrintedNumber(int64_t value, char (&room)[kPrintedNumberRoom]) {
  char* const end = room + kPrintedNumberRoom;
  const char* first = PrintNumberBefore(end, value);
  return {first, static_cast<size_t>(end - first)};
}

// Whether the text holds a CR or a LF. The usual word, of 4 to 16 bytes, is
// looked at as two words of the machine that overlap, every byte at once.
inline bool HoldsLineEnd(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  // Some byte of x is zero: exact, as a whole, for any x.
  const auto zero_byte = [](uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; };
  const auto line_end = [&](uint64_t w) { return zero_byte(w ^ (kOnes * '\n')) || zero_byte(w ^ (kOnes * '\r')); };
  const size_t n = text.size();
  const char* const p = text.data();
  if (n >= 8 && n <= 16) {
    uint64_t head = 0, tail = 0;
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
    return line_end(head) || line_end(tail);
  }
  if (n >= 4 && n < 8) {
    uint32_t head = 0, tail = 0;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    return line_end(uint64_t{head} | uint64_t{tail} << 32);
  }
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
class ListLine final : public LineSink {
 public:
  static constexpr size_t kHandOverBytes = 32 * 1024;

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
    char* const at = text_.get() + end_;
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
  // A line number as printed (PrintedNumber). The usual one, 0 to 99,999,
  // is formatted forwards in place: its digits are counted first.
  void AppendNumber(int64_t value) {
    Room(kPrintedNumberRoom);
    char* at = text_.get() + end_;
    if (value < 0 || value > 99999) {
      char number[kPrintedNumberRoom];
      char* const stop = number + kPrintedNumberRoom;
      const char* first = PrintNumberBefore(stop, value);
      const auto size = static_cast<size_t>(stop - first);
      std::memcpy(at, first, size);
      end_ += size;
      return;
    }
    auto v = static_cast<uint32_t>(value);
    const size_t digits = v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5;
    at[0] = ' ';
    char* last = at + digits;  // the place of the last digit
    last[1] = ' ';
    while (v >= 100) {
      const uint32_t pair = 2 * (v % 100);
      v /= 100;
      last[0] = kDigitPairs[pair + 1];
      last[-1] = kDigitPairs[pair];
      last -= 2;
    }
    if (v >= 10) {
      last[0] = kDigitPairs[2 * v + 1];
      last[-1] = kDigitPairs[2 * v];
    } else {
      last[0] = static_cast<char>('0' + v);
    }
    end_ += digits + 2;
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

  // Padding to a column, as PadTo does it, without a text of blanks. The
  // usual run of blanks is stored as one block of kBlankBlock, of which
  // only the blanks needed are kept.
  void PadTo(int column) {
    int at = Column();
    if (at > column) {
      EndLine();
      at = Column();
    }
    if (at >= column) return;
    const auto count = static_cast<size_t>(column - at);
    Room(count > kBlankBlock ? count : kBlankBlock);
    if (count <= kBlankBlock) {
      std::memcpy(text_.get() + end_, kBlanks, kBlankBlock);
    } else {
      std::memset(text_.get() + end_, ' ', count);
    }
    end_ += count;
  }

  // Hands everything held to the file.
  void HandOver() {
    if (end_ == 0) return;
    const std::string_view held(text_.get(), end_);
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
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (end_ > 0) std::memcpy(grown.get(), text_.get(), end_);
    text_ = std::move(grown);
    capacity_ = capacity;
  }

  LineSink* file_ = nullptr;
  // The held bytes are the first end_ of text_; the line in progress starts
  // at line_start_, in column line_column_, or, when no line has ended
  // since the last hand-over (line_column_ 0), wherever the file stands:
  // nobody else writes to the file while bytes are held.
  std::unique_ptr<char[]> text_;
  size_t capacity_ = 0;
  size_t end_ = 0;
  size_t line_start_ = 0;
  int line_column_ = 0;
};

}  // namespace tarnwick
