#include "state/word_table.h"

#include <cstring>
#include <new>

#include "base/failure.h"
#include "base/string_space.h"
#include "base/text.h"

namespace tarnwick {

void WordTable::Assign(size_t size) {
  marked_ = false;
  slots_.reset();
  size_ = 0;
  text_.reset();
  text_size_ = 0;
  text_capacity_ = 0;
  if (size == 0) return;
  void* memory = std::calloc(size, sizeof(Slot));
  if (memory == nullptr) throw std::bad_alloc();
  slots_.reset(static_cast<Slot*>(memory));
  size_ = size;
  // Room for every text the string space can hold, reserved but touched
  // only as the texts arrive.
  const auto room = static_cast<size_t>(StringSpace::kSize);
  void* text = std::malloc(room);
  if (text == nullptr) throw std::bad_alloc();
  text_.reset(static_cast<char*>(text));
  text_capacity_ = room;
}

// Every text too long for a slot is reported from this one place.
void WordTable::RaiseTooLong(int32_t place) { RaiseFailure(failure::kOutOfStringSpace, place); }

uint32_t WordTable::Place(std::string_view text, std::string_view suffix) {
  const size_t length = text.size() + suffix.size();
  // Text and suffix may lie in the store itself: the store they lay in is
  // freed only once they are copied.
  std::unique_ptr<char[], FreeMemory> old;
  if (length > text_capacity_ - text_size_) old = Grow(text_size_ + length);
  const auto offset = static_cast<uint32_t>(text_size_);
  char* const at = text_.get() + text_size_;
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  if (!suffix.empty()) std::memcpy(at + text.size(), suffix.data(), suffix.size());
  text_size_ += length;
  return offset;
}

std::unique_ptr<char[], WordTable::FreeMemory> WordTable::Grow(size_t needed) {
  size_t room = text_capacity_ > 0 ? text_capacity_ : 64;
  while (room < needed) room *= 2;
  std::unique_ptr<char[], FreeMemory> grown(static_cast<char*>(std::malloc(room)));
  if (grown == nullptr) throw std::bad_alloc();
  if (text_size_ > 0) std::memcpy(grown.get(), text_.get(), text_size_);
  text_capacity_ = room;
  text_.swap(grown);
  return grown;
}

void WordTable::Store(size_t slot, std::string_view text, int16_t line, std::string_view suffix) {
  const size_t length = text.size() + suffix.size();
  CheckLength(length, place::kWordTooLong);
  Slot& s = slots_[slot];
  s.offset = Place(text, suffix);
  s.length = static_cast<uint16_t>(length);
  s.line = line;
}

void WordTable::Append(size_t slot, std::string_view suffix) {
  Slot& s = slots_[slot];
  CheckLength(s.length + suffix.size(), place::kWordGrowsTooLong);
  if (marked_) {
    // The text and its suffix placed again at the end, the mark behind
    // them.
    std::string suffixed(suffix);
    suffixed += static_cast<char>(Mark(slot));
    s.offset = Place(Text(slot), suffixed);
    s.length = static_cast<uint16_t>(s.length + suffix.size());
    return;
  }
  // The text is placed again at the end with the suffix behind it, or,
  // when it is the last one, grows where it lies. Place copies it before
  // any growth frees the arena it lies in.
  if (s.offset + s.length == text_size_) {
    Place({}, suffix);
  } else {
    s.offset = Place(Text(slot), suffix);
  }
  s.length = static_cast<uint16_t>(s.length + suffix.size());
}

void WordTable::UpperCase(size_t slot) {
  const Slot& s = slots_[slot];
  UpperCaseInPlace(text_.get() + s.offset, s.length);
}

void WordTable::ReleaseTexts() {
  for (Slot& s : Slots()) {
    s.offset = 0;
    s.length = 0;
  }
  text_.reset();
  text_size_ = 0;
  text_capacity_ = 0;
}

}  // namespace tarnwick
