#include "words/program_sort.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "words/program_status.h"

namespace tarnwick {
namespace {

bool KeyLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = UpperCaseByte(static_cast<unsigned char>(a[i]));
    const unsigned char y = UpperCaseByte(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

bool SameKey(std::string_view a, std::string_view b) { return !KeyLess(a, b) && !KeyLess(b, a); }

}  // namespace

void FilterProgramWords(RunState& rs) {
  WholeProgram& p = *rs.Program;
  rs.CompareStart = rs.host.TimeOfDay();
  p.non_reserved = static_cast<int64_t>(p.occurrences.size());
  ShowProgramStatus(rs, Pass::kComparing, rs.SourceBaseName, p.non_reserved, 0);
  rs.CompareEnd = rs.host.TimeOfDay();
}

void SortProgramWords(RunState& rs) {
  WholeProgram& p = *rs.Program;
  rs.SortStart = rs.host.TimeOfDay();
  ShowProgramStatus(rs, Pass::kSorting, rs.SourceBaseName, 0, 0);
  const size_t words = p.words.size();
  const size_t n = p.occurrences.size();
  // Each word's occurrences, in reading order: counted, then placed.
  p.word_start.assign(words + 1, 0);
  for (size_t i = 0; i < n; ++i) ++p.word_start[p.occurrences[i].word + 1];
  for (size_t w = 0; w < words; ++w) p.word_start[w + 1] += p.word_start[w];
  p.by_word.resize(n);
  {
    std::vector<uint64_t> next(p.word_start.begin(), p.word_start.end() - 1);
    for (size_t i = 0; i < n; ++i) p.by_word[next[p.occurrences[i].word]++] = static_cast<uint32_t>(i);
  }
  p.sorted_words.clear();
  for (size_t w = 0; w < words; ++w) {
    if (p.word_start[w + 1] > p.word_start[w]) p.sorted_words.push_back(static_cast<uint32_t>(w));
  }
  // Words of equal keys keep the order in which they were first met; their
  // occurrences are merged into reading order as the list is written.
  std::stable_sort(p.sorted_words.begin(), p.sorted_words.end(),
                   [&](uint32_t a, uint32_t b) { return KeyLess(p.words.Text(a), p.words.Text(b)); });
  p.sorted = static_cast<int64_t>(n);
  ShowProgramStatus(rs, Pass::kSorting, rs.SourceBaseName, 1, 0);
  rs.SortEnd = rs.host.TimeOfDay();
}

void ProgramEntries::TakeKey() {
  pending_.clear();
  pending_at_ = 0;
  const auto& words = program_.sorted_words;
  const uint32_t first = words[next_word_];
  size_t end = next_word_ + 1;
  while (end < words.size() && SameKey(program_.words.Text(words[end]), program_.words.Text(first))) ++end;
  for (size_t k = next_word_; k < end; ++k) {
    const uint32_t w = words[k];
    pending_.insert(pending_.end(), program_.by_word.begin() + static_cast<std::ptrdiff_t>(program_.word_start[w]),
                    program_.by_word.begin() + static_cast<std::ptrdiff_t>(program_.word_start[w + 1]));
  }
  if (end - next_word_ > 1) std::sort(pending_.begin(), pending_.end());  // reading order
  next_word_ = end;
}

bool ProgramEntries::Next(ProgramEntry& entry) {
  if (pending_at_ >= pending_.size()) {
    if (next_word_ >= program_.sorted_words.size()) return false;
    TakeKey();
  }
  // Without /u an entry is a run of the same text in reading order; with
  // it, every spelling of the key.
  const uint32_t word = program_.occurrences[pending_[pending_at_]].word;
  size_t end = pending_at_ + 1;
  if (upper_case_) {
    end = pending_.size();
  } else {
    while (end < pending_.size() && program_.occurrences[pending_[end]].word == word) ++end;
  }
  entry.text = upper_case_ ? UpperCase(program_.words.Text(word)) : std::string(program_.words.Text(word));
  entry.occurrences.clear();
  for (size_t k = pending_at_; k < end; ++k) entry.occurrences.push_back(program_.occurrences[pending_[k]]);
  pending_at_ = end;
  if (pending_at_ >= pending_.size()) pending_.clear();
  // Grouped by file in reading order of the files; lines stay ascending.
  const auto by_file = [](const Occurrence& a, const Occurrence& b) { return a.file < b.file; };
  if (!std::is_sorted(entry.occurrences.begin(), entry.occurrences.end(), by_file)) {
    std::stable_sort(entry.occurrences.begin(), entry.occurrences.end(), by_file);
  }
  return true;
}

}  // namespace tarnwick
