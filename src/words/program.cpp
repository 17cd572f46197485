#include "words/program.h"

#include "words/reserved_words.h"

namespace tarnwick {
namespace {

// FNV-1a over the bytes: words are short, and this spreads them well.
uint32_t HashOf(std::string_view text) {
  uint64_t h = 1469598103934665603ULL;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace

uint32_t ProgramWords::Intern(std::string_view text) {
  if (2 * (words_.size() + 1) > slots_.size()) Rehash(slots_.empty() ? 1024 : 2 * slots_.size());
  const uint32_t hash = HashOf(text);
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const uint32_t slot = slots_[at];
    if (slot == 0) {
      const auto word = static_cast<uint32_t>(words_.size());
      words_.push_back(Word{text_.size(), static_cast<uint32_t>(text.size()), hash, IsReservedWord(text)});
      text_.append(text);
      slots_[at] = word + 1;
      return word;
    }
    const Word& w = words_[slot - 1];
    if (w.hash == hash && Text(slot - 1) == text) return slot - 1;
  }
}

void ProgramWords::Rehash(size_t capacity) {
  slots_.assign(capacity, 0);
  const size_t mask = capacity - 1;
  for (size_t word = 0; word < words_.size(); ++word) {
    size_t at = words_[word].hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<uint32_t>(word + 1);
  }
}

}  // namespace tarnwick
