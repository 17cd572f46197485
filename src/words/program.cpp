#include "words/program.h"

#include "base/failure.h"
#include "base/failure_places.h"
#include "words/reserved_words.h"

namespace tarnwick {

void Occurrences::NextChunk() {
  const size_t held = size();
  if (held == kMaxOccurrences) RaiseFailure(failure::kOutOfMemory, place::kProgramOccurrences);
  void* const chunk = memory_->allocate(kChunk * sizeof(Occurrence), alignof(Occurrence));
  try {
    chunks_.push_back(static_cast<Occurrence*>(chunk));
  } catch (...) {
    memory_->deallocate(chunk, kChunk * sizeof(Occurrence), alignof(Occurrence));
    throw;
  }
  next_ = chunks_.back();
  chunk_end_ = next_ + std::min(kChunk, kMaxOccurrences - held);
}

uint32_t ProgramWords::Add(std::string_view padded, uint32_t hash, size_t at) {
  const auto word = static_cast<uint32_t>(ends_.size());
  text_.append(padded.data(), PaddedSize(padded.size()));
  ends_.push_back(text_.size() - (PaddedSize(padded.size()) - padded.size()));
  reserved_.push_back(IsReservedWord(padded) ? 1 : 0);
  slots_[at] = Slot{hash, word + 1};
  // At most three quarters of the slots are taken.
  if (4 * ends_.size() > 3 * slots_.size()) Rehash(2 * slots_.size());
  return word;
}

void ProgramWords::Rehash(size_t capacity) {
  std::pmr::vector<Slot> old(capacity, slots_.get_allocator());
  old.swap(slots_);
  const size_t mask = capacity - 1;
  for (const Slot& slot : old) {
    if (slot.word == 0) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].word != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace tarnwick
