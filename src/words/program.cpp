#include "words/program.h"

#include "words/reserved_words.h"

namespace tarnwick {

uint32_t ProgramWords::Add(std::string_view text, uint32_t hash, size_t at) {
  const auto word = static_cast<uint32_t>(words_.size());
  words_.push_back(Word{text_.size(), static_cast<uint32_t>(text.size()), hash});
  reserved_.push_back(IsReservedWord(text) ? 1 : 0);
  text_.append(text);
  slots_[at] = Slot{hash, word + 1};
  if (2 * words_.size() > slots_.size()) Rehash(2 * slots_.size());
  return word;
}

void ProgramWords::Rehash(size_t capacity) {
  slots_.assign(capacity, Slot{});
  const size_t mask = capacity - 1;
  for (size_t word = 0; word < words_.size(); ++word) {
    size_t at = words_[word].hash & mask;
    while (slots_[at].word != 0) at = (at + 1) & mask;
    slots_[at] = Slot{words_[word].hash, static_cast<uint32_t>(word + 1)};
  }
}

}  // namespace tarnwick
