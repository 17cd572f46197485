#include "words/program_sort.h"

#include <algorithm>
#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>
#include <utility>

#include "base/text.h"
#include "words/key_order.h"
#include "words/program_status.h"

namespace tarnwick {
namespace {

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperCaseByte(static_cast<unsigned char>(a[i])) != UpperCaseByte(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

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
  // Each word's occurrences counted; the count becomes the word's next
  // place once the order of the list is known.
  std::pmr::vector<uint32_t> place(words, 0, &p.memory);
  p.occurrences.VisitRange(0, n, [&](std::span<const Occurrence> piece, size_t) {
    for (const Occurrence& o : piece) ++place[o.word];
  });

  // The words that occur, in list order; words of equal keys keep the
  // order in which they were first met.
  std::pmr::vector<uint32_t> occurring(&p.memory);
  for (size_t w = 0; w < words; ++w) {
    if (place[w] != 0) occurring.push_back(static_cast<uint32_t>(w));
  }
  {
    std::pmr::vector<uint64_t> room(occurring.size(), &p.memory);
    std::pmr::vector<uint32_t> entries(2 * occurring.size(), &p.memory);
    const uint32_t* const order = OrderByUpperCaseKey(p.words, occurring, room.data(), entries.data());
    p.sorted_words.resize(occurring.size());
    for (size_t k = 0; k < occurring.size(); ++k) p.sorted_words[k] = occurring[order[k]];
  }
  // The words whose key another spelling shares: their occurrences are
  // merged into reading order as the list is written, for which they keep
  // their numbers (by_word); for the others nothing is written there.
  std::pmr::vector<uint8_t> shared(words, 0, &p.memory);
  p.same_key_follows.assign(p.sorted_words.size(), 0);
  for (size_t k = 1; k < p.sorted_words.size(); ++k) {
    if (SameKey(p.words.Text(p.sorted_words[k - 1]), p.words.Text(p.sorted_words[k]))) {
      p.same_key_follows[k - 1] = 1;
      shared[p.sorted_words[k - 1]] = 1;
      shared[p.sorted_words[k]] = 1;
    }
  }

  // Then placed word after word in list order, so that the list is written
  // reading them straight through, and each word's file by file, the files
  // in the order first read and each file's pieces in reading order.
  const size_t listed = p.sorted_words.size();
  p.list_start.resize(listed + 1);
  uint32_t before = 0;
  for (size_t k = 0; k < listed; ++k) {
    const uint32_t w = p.sorted_words[k];
    p.list_start[k] = before;
    before += place[w];
    place[w] = p.list_start[k];
  }
  p.list_start[listed] = before;
  p.by_word = std::make_unique_for_overwrite<uint32_t[]>(n);
  p.placed.resize(n);
  if (p.marked) p.placed_marks.resize(n);
  const auto place_all = [&]<bool kMarked>() {
    const auto& starts = p.segment_starts;
    std::vector<std::vector<std::pair<size_t, size_t>>> pieces(p.files.size());
    for (size_t k = 0; k < starts.size(); ++k) {
      const size_t end = k + 1 < starts.size() ? starts[k + 1].second : n;
      pieces[starts[k].first].emplace_back(starts[k].second, end);
    }
    for (size_t file = 0; file < pieces.size(); ++file) {
      for (const auto& [first, end] : pieces[file]) {
        p.occurrences.VisitRange(first, end, [&](std::span<const Occurrence> piece, size_t number) {
          for (const Occurrence& o : piece) {
            const uint32_t at = place[o.word]++;
            p.placed[at] = FileLine{static_cast<uint32_t>(file), o.line};
            if constexpr (kMarked) p.placed_marks[at] = p.marks[number];
            if (shared[o.word] != 0) p.by_word[at] = static_cast<uint32_t>(number);
            ++number;
          }
        });
      }
    }
  };
  if (p.marked) {
    place_all.template operator()<true>();
  } else {
    place_all.template operator()<false>();
  }
  p.sorted = static_cast<int64_t>(n);
  ShowProgramStatus(rs, Pass::kSorting, rs.SourceBaseName, 1, 0);
  rs.SortEnd = rs.host.TimeOfDay();
}

std::string_view ProgramEntries::TextOf(uint32_t w) {
  if (!upper_case_) return program_.words.Text(w);
  text_.assign(program_.words.Text(w));
  UpperCaseInPlace(text_.data(), text_.size());
  return text_;
}

bool ProgramEntries::Next(ProgramEntry& entry) {
  const auto& words = program_.sorted_words;
  if (pending_at_ >= pending_.size()) {
    if (next_word_ >= words.size()) return false;
    const uint32_t first = words[next_word_];
    size_t end = next_word_ + 1;
    while (end < words.size() && program_.same_key_follows[end - 1] != 0) ++end;
    if (end == next_word_ + 1) {
      // The usual key, of one spelling: its occurrences as the sort placed
      // them.
      next_word_ = end;
      entry.text = TextOf(first);
      entry.occurrences = {program_.placed.data() + program_.list_start[next_word_ - 1],
                           program_.placed.data() + program_.list_start[next_word_]};
      if (program_.marked) {
        entry.marks = {program_.placed_marks.data() + program_.list_start[next_word_ - 1],
                       program_.placed_marks.data() + program_.list_start[next_word_]};
      }
      return true;
    }
    pending_.clear();
    pending_at_ = 0;
    for (uint32_t at = program_.list_start[next_word_]; at < program_.list_start[end]; ++at) pending_.push_back(at);
    // Reading order.
    std::sort(pending_.begin(), pending_.end(), [this](uint32_t a, uint32_t b) { return program_.by_word[a] < program_.by_word[b]; });
    next_word_ = end;
  }
  // Without /u an entry is a run of the same text in reading order; with
  // it, every spelling of the key.
  const auto word_at = [this](uint32_t at) { return program_.occurrences[program_.by_word[at]].word; };
  const uint32_t word = word_at(pending_[pending_at_]);
  size_t end = pending_at_ + 1;
  if (upper_case_) {
    end = pending_.size();
  } else {
    while (end < pending_.size() && word_at(pending_[end]) == word) ++end;
  }
  taken_.clear();
  if (program_.marked) {
    // The same order, found by places so that each keeps its mark.
    taken_places_.assign(pending_.begin() + static_cast<std::ptrdiff_t>(pending_at_),
                         pending_.begin() + static_cast<std::ptrdiff_t>(end));
    std::stable_sort(taken_places_.begin(), taken_places_.end(),
                     [this](uint32_t a, uint32_t b) { return program_.placed[a].file < program_.placed[b].file; });
    taken_marks_.clear();
    for (const uint32_t at : taken_places_) {
      taken_.push_back(program_.placed[at]);
      taken_marks_.push_back(program_.placed_marks[at]);
    }
    pending_at_ = end;
    entry.text = TextOf(word);
    entry.occurrences = taken_;
    entry.marks = taken_marks_;
    return true;
  }
  for (size_t k = pending_at_; k < end; ++k) taken_.push_back(program_.placed[pending_[k]]);
  pending_at_ = end;
  // Grouped by file in the order the files were first read; lines stay
  // ascending.
  std::stable_sort(taken_.begin(), taken_.end(), [](const FileLine& a, const FileLine& b) { return a.file < b.file; });
  entry.text = TextOf(word);
  entry.occurrences = taken_;
  return true;
}

}  // namespace tarnwick
