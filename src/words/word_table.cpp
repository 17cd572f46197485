#include "words/word_table.h"

#include <new>

#include "run/failure.h"
#include "run/text.h"
#include "words/string_space.h"

namespace tarnwick {

void WordTable::Assign(size_t size) {
  slots_.reset();
  size_ = 0;
  std::string().swap(text_);
  if (size == 0) return;
  void* memory = std::calloc(size, sizeof(Slot));
  if (memory == nullptr) throw std::bad_alloc();
  slots_.reset(static_cast<Slot*>(memory));
  size_ = size;
  // Room for every text the string space can hold, reserved but touched
  // only as the texts arrive.
  text_.reserve(static_cast<size_t>(StringSpace::kSize));
}

uint32_t WordTable::Place(std::string_view text, std::string_view suffix) {
  if (text.size() + suffix.size() > kLongestText) RaiseFailure(failure::kOutOfStringSpace);
  const auto offset = static_cast<uint32_t>(text_.size());
  text_.append(text);
  text_.append(suffix);
  return offset;
}

void WordTable::Store(size_t slot, std::string_view text, int16_t line, std::string_view suffix) {
  Slot& s = slots_[slot];
  s.offset = Place(text, suffix);
  s.length = static_cast<uint16_t>(text.size() + suffix.size());
  s.line = line;
}

void WordTable::Append(size_t slot, std::string_view suffix) {
  Slot& s = slots_[slot];
  if (s.length + suffix.size() > kLongestText) RaiseFailure(failure::kOutOfStringSpace);
  if (s.offset + s.length == text_.size()) {
    text_.append(suffix);  // the text is the last one: it grows where it lies
  } else {
    // A copy of the text at the end, made before the store may move.
    const std::string old(Text(slot));
    s.offset = Place(old, suffix);
  }
  s.length = static_cast<uint16_t>(s.length + suffix.size());
}

void WordTable::UpperCase(size_t slot) {
  const Slot& s = slots_[slot];
  for (size_t i = s.offset; i < s.offset + s.length; ++i) {
    text_[i] = static_cast<char>(UpperCaseByte(static_cast<unsigned char>(text_[i])));
  }
}

void WordTable::ReleaseTexts() {
  for (Slot& s : Slots()) {
    s.offset = 0;
    s.length = 0;
  }
  std::string().swap(text_);
}

}  // namespace tarnwick
