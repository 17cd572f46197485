/*
 * Grows and cuts back the two tables that a program's words and their occurrences are kept in. The
 * inline lookup and append in the header come here just when a word is new or a chunk is full.
 * Cutting back leaves both tables ready to grow again from the shorter length.
 */
#include "words/program.h"

#include "base/failure.h"
#include "base/failure_places.h"
#include "words/reserved_words.h"

namespace tarnwick {

void Occurrences::NextChunk() {
  // Taken before the push: size() measures next_ against the last chunk, so it is wrong until
  // next_ points into the new one.
  const size_t held = size();
  if (held == kMaxOccurrences) RaiseFailure(failure::kOutOfMemory, place::kProgramOccurrences);
  void* const chunk = memory_->allocate(kChunk * sizeof(Occurrence), alignof(Occurrence));
  try {
    chunks_.push_back(static_cast<Occurrence*>(chunk));
  } catch (...) {
    // The destructor frees listed chunks only, so one that could not be listed is given back here.
    memory_->deallocate(chunk, kChunk * sizeof(Occurrence), alignof(Occurrence));
    throw;
  }
  next_ = chunks_.back();
  // The 65,536th chunk offers 65,535 places, so the limit is met exactly when it fills.
  chunk_end_ = next_ + std::min(kChunk, kMaxOccurrences - held);
}

void Occurrences::TakeBackTo(size_t count) {
  if (count >= size()) return;
  const size_t chunks = (count + kChunk - 1) / kChunk;
  while (chunks_.size() > chunks) {
    memory_->deallocate(chunks_.back(), kChunk * sizeof(Occurrence), alignof(Occurrence));
    chunks_.pop_back();
  }
  if (chunks_.empty()) {
    next_ = chunk_end_ = nullptr;
    return;
  }
  // The last chunk kept: full (the next Add makes another) or part-way.
  const size_t before = (chunks_.size() - 1) << kChunkShift;
  // For a count of 70,000, two chunks stay and next_ is 4,464 into the second.
  next_ = chunks_.back() + (count - before);
  chunk_end_ = chunks_.back() + std::min(kChunk, kMaxOccurrences - before);
}

uint32_t ProgramWords::Add(std::string_view padded, uint32_t hash, size_t at) {
  const auto word = static_cast<uint32_t>(ends_.size());
  text_.append(padded.data(), PaddedSize(padded.size()));
  ends_.push_back(text_.size() - (PaddedSize(padded.size()) - padded.size()));
  bool reserved = IsReservedWord(padded, dialect_);
  if (reserved && !declared_.empty()) reserved = !declared_.contains(DeclaredKey(padded));
  reserved_.push_back(reserved ? 1 : 0);
  // Filled before any rehash, which carries over only words found in slots. The 769th word doubles
  // the first 1,024.
  slots_[at] = Slot{hash, word + 1};
  // At most three quarters of the slots are taken.
  if (4 * ends_.size() > 3 * slots_.size()) Rehash(2 * slots_.size());
  return word;
}

void ProgramWords::Declare(const std::string& key) {
  // A key declared earlier needs no second scan, as Add has checked each new word against it
  // since.
  if (!declared_.insert(key).second) return;
  for (size_t w = 0; w < reserved_.size(); ++w) {
    if (reserved_[w] != 0 && DeclaredKey(Text(static_cast<uint32_t>(w))) == key) reserved_[w] = 0;
  }
}

void ProgramWords::TakeBackTo(size_t count) {
  if (count >= size()) return;
  ends_.resize(count);
  reserved_.resize(count);
  // The last word's padding stays, because the next word's start is computed past it.
  text_.resize(count == 0 ? 0 : static_cast<size_t>(PaddedSize(ends_.back())));
  // A slot cannot simply be emptied: a word placed beyond it would no
  // longer be found.
  Rehash(slots_.size(), count);
}

void ProgramWords::Rehash(size_t capacity, size_t words) {
  std::pmr::vector<Slot> old(capacity, slots_.get_allocator());
  old.swap(slots_);
  const size_t mask = capacity - 1;
  for (const Slot& slot : old) {
    // Slots hold the number plus one: with `words` 3, numbers 0 to 2 stay.
    if (slot.word == 0 || slot.word > words) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].word != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace tarnwick
