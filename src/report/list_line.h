// The list file's lines as the list writer builds them: each line in one
// buffer, handed to the file whole, and the line numbers formatted without
// a text of their own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/line_sink.h"

namespace tarnwick {

// One line of the list file, built in one buffer and handed to the file
// whole when it ends, so the file gets one write per line instead of one
// per word, blank run and number. Its column is the one the file would
// have. A text holding a line end of its own (a word can hold any byte) is
// passed to the file as it stands, after what is buffered, so the file
// keeps counting its columns by its own rule.
class ListLine final : public LineSink {
 public:
  void Open(LineSink& file) {
    file_ = &file;
    if (text_.size() < kLineRoom) text_.resize(kLineRoom);
  }

  void Write(std::string_view text) override {
    if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos) {
      Flush();
      file_->Write(text);
      return;
    }
    Append(text);
  }
  // A text known to hold no line end (a number, blanks).
  void Append(std::string_view text) {
    if (length_ == 0) start_ = file_->Column();
    Put(text.data(), text.size());
  }
  void EndLine() override {
    Put("\r\n", 2);
    Flush();
  }
  int Column() const override { return length_ == 0 ? file_->Column() : start_ + static_cast<int>(length_); }
  int Width() const override { return file_->Width(); }

  // Padding to a column, as PadTo does it, without a text of blanks.
  void PadTo(int column) {
    if (Column() > column) EndLine();
    const int blanks = column - Column();
    if (blanks <= 0) return;
    if (length_ == 0) start_ = file_->Column();
    const auto count = static_cast<size_t>(blanks);
    Room(count);
    std::memset(text_.data() + length_, ' ', count);
    length_ += count;
  }

 private:
  static constexpr size_t kLineRoom = 256;
  void Flush() {
    if (length_ == 0) return;
    file_->Write(std::string_view(text_.data(), length_));
    length_ = 0;
  }
  // Room for `more` bytes after the line so far, which stays as it is.
  void Room(size_t more) {
    if (text_.size() - length_ < more) text_.resize(std::max(2 * text_.size(), length_ + more));
  }
  void Put(const char* bytes, size_t count) {
    if (count == 0) return;
    Room(count);
    std::memcpy(text_.data() + length_, bytes, count);
    length_ += count;
  }

  LineSink* file_ = nullptr;
  // The line so far is the first length_ bytes; the rest is room, so
  // appending copies bytes without resizing the text each time.
  std::string text_;
  size_t length_ = 0;
  int start_ = 1;
};

// A number as printed, built in `room`: a blank (or "-"), the digits and
// one trailing blank.
inline constexpr size_t kPrintedNumberRoom = 24;
inline std::string_view PrintedNumber(int64_t value, char (&room)[kPrintedNumberRoom]) {
  // "00" to "99": two digits at a time.
  static constexpr char kPairs[] =
      "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
      "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
  char* const end = room + kPrintedNumberRoom;
  char* first = end;
  *--first = ' ';
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  while (magnitude >= 100) {
    const size_t pair = 2 * static_cast<size_t>(magnitude % 100);
    magnitude /= 100;
    *--first = kPairs[pair + 1];
    *--first = kPairs[pair];
  }
  if (magnitude >= 10) {
    const size_t pair = 2 * static_cast<size_t>(magnitude);
    *--first = kPairs[pair + 1];
    *--first = kPairs[pair];
  } else {
    *--first = static_cast<char>('0' + magnitude);
  }
  *--first = value < 0 ? '-' : ' ';
  return {first, static_cast<size_t>(end - first)};
}

}  // namespace tarnwick
