// The reserved-word filter and the sort of a whole program (/i).
//
// The list has the order and the entries of the single-file run: the
// words in order of their upper-case keys, and an entry for each run of
// the same text among the occurrences of one key in reading order (with
// /u, one entry for the key). Here the words are sorted once each, not
// once per occurrence, by the sort's own order (words/key_order.h): a
// word's occurrences are placed by file in one counting pass, and only
// words that differ in letter case alone need their occurrences merged
// (ProgramEntries does that as the list is written).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/run_state.h"
#include "words/program.h"

namespace tarnwick {

// The counts of the filter: whether a word is reserved was decided when it
// was first met, and only the others' occurrences were kept.
void FilterProgramWords(RunState& rs);
// The words in list order and each word's occurrences.
void SortProgramWords(RunState& rs);

// One entry of the list: its text, and its occurrences grouped by file,
// the files in the order in which they were first read (the main file
// first), each file's lines ascending. The text and the occurrences stay
// valid until the next call of Next.
struct ProgramEntry {
  std::string_view text;
  std::span<const FileLine> occurrences;
  // Beside them, with marks of use (/m) only: each occurrence's mark.
  std::span<const uint8_t> marks;
};

class ProgramEntries {
 public:
  ProgramEntries(const WholeProgram& program, bool upper_case) : program_(program), upper_case_(upper_case) {}
  // The next entry; false when there is none.
  bool Next(ProgramEntry& entry);
  // Whether the entry Next gave last is the list's last.
  bool AtEnd() const { return pending_at_ >= pending_.size() && next_word_ >= program_.sorted_words.size(); }

 private:
  // The text of word w as the list shows it, held in text_.
  std::string_view TextOf(uint32_t w);

  const WholeProgram& program_;
  const bool upper_case_;
  size_t next_word_ = 0;
  // A key of several spellings: its occurrences (places in the sort's
  // arrays) in reading order that no entry has taken yet (from pending_at_
  // on), and those of the entry given last, grouped by file.
  std::vector<uint32_t> pending_;
  size_t pending_at_ = 0;
  std::vector<FileLine> taken_;
  std::vector<uint32_t> taken_places_;  // with marks: the places of taken_, for their marks
  std::vector<uint8_t> taken_marks_;
  std::string text_;
};

}  // namespace tarnwick
