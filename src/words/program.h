// The whole program that the /i switch cross-references: the main file and
// every file it includes, read once each, in the order the compiler reads
// them, with every count 64 bits wide. Nothing here has a 32,767 ceiling:
// the tables grow as far as memory allows.
//
// The words are kept once each (ProgramWords), and every occurrence of a
// name that is not reserved as a small record of the word and the
// physical line (Occurrences), in reading order; which file a record is of
// says the list of where reading went from file to file. The reserved words
// are counted, never stored: whether a word is reserved is decided once,
// when it is first met.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/byte_loads.h"
#include "base/padded_text.h"
#include "console/native_dir.h"
#include "words/dialect.h"
#include "words/program_memory.h"

namespace tarnwick {

// A file that was read. File 0 is the main file; the others follow in the
// order in which they were first read.
struct ProgramFile {
  std::string written;  // the name as written in the include (the main file: as typed)
  std::string path;     // the host path it resolved to
  std::string label;    // the name the list shows for it, in upper case
  native::FileIdentity identity;
  int64_t lines = 0;
  int64_t bytes = 0;
  size_t from_file = 0;  // where it was included (not for the main file)
  int64_t from_line = 0;
  // An include is read only up to the size it had when it was opened
  // (`bytes`): set when it was longer by the end of that reading.
  bool cut_off = false;
};

// An include that was not read, and why. When it was found but is not a
// regular file or could not be opened, the line that says why, as it would
// for a source ("It is a directory.", "Permission denied."); empty
// otherwise.
struct IncludeNotRead {
  std::string written;
  std::string reason;
  size_t from_file = 0;
  int64_t from_line = 0;
  std::string opening_reason;
};

// An include of a file that had been read already: recorded, not read
// again. A cycle is one whose file is still being read.
struct IncludeRepeated {
  size_t file = 0;
  size_t from_file = 0;
  int64_t from_line = 0;
  bool cycle = false;
};

struct Occurrence {
  uint32_t word;
  uint32_t line;
};

// An occurrence as the list shows it: the file (a number into the
// program's files) and the physical line.
struct FileLine {
  uint32_t file;
  uint32_t line;
};

// The occurrences in reading order, in chunks of 512 KB taken from
// `memory`, so that the table grows without ever copying what it holds
// (and without twice its size at a growth). The sort numbers them in 32
// bits: adding one beyond kMaxOccurrences is the failure for memory.
class Occurrences {
 public:
  static constexpr size_t kChunkShift = 16;
  static constexpr size_t kChunk = size_t{1} << kChunkShift;
  static constexpr size_t kMaxOccurrences = std::numeric_limits<uint32_t>::max();

  explicit Occurrences(std::pmr::memory_resource* memory = std::pmr::new_delete_resource()) : memory_(memory) {}
  ~Occurrences() {
    for (Occurrence* chunk : chunks_) memory_->deallocate(chunk, kChunk * sizeof(Occurrence), alignof(Occurrence));
  }
  Occurrences(const Occurrences&) = delete;
  Occurrences& operator=(const Occurrences&) = delete;

  // Inline, for every occurrence: one test, true only at the end of a
  // chunk, where the next is made (or the limit raised).
  void Add(const Occurrence& o) {
    if (next_ == chunk_end_) NextChunk();
    *next_++ = o;
  }
  const Occurrence& operator[](size_t i) const { return chunks_[i >> kChunkShift][i & (kChunk - 1)]; }
  // Keeps only the first `count` occurrences (at most size()); the chunks
  // beyond them are given back.
  void TakeBackTo(size_t count);
  size_t size() const {
    return chunks_.empty() ? 0 : ((chunks_.size() - 1) << kChunkShift) + static_cast<size_t>(next_ - chunks_.back());
  }
  // Calls visit(piece, first) for the occurrences from `first` to `end`, as
  // the pieces of consecutive memory they lie in, in order; `first` is the
  // number of the piece's first occurrence.
  template <class Visit>
  void VisitRange(size_t first, size_t end, Visit visit) const {
    while (first < end) {
      const size_t within = first & (kChunk - 1);
      const size_t count = std::min(end - first, kChunk - within);
      visit(std::span<const Occurrence>(chunks_[first >> kChunkShift] + within, count), first);
      first += count;
    }
  }

 private:
  void NextChunk();

  std::pmr::memory_resource* const memory_;
  std::vector<Occurrence*> chunks_;
  Occurrence* next_ = nullptr;       // where the next one goes, in the last chunk
  Occurrence* chunk_end_ = nullptr;  // the end of the last chunk, or of the room below the limit
};

// Every distinct word (exact bytes) once, numbered in the order first met.
//
// Why it is fast: Intern runs for every word of the program, so its usual
// case, a word met before, is inline and has no branch on the word's
// length: the words come padded (each followed by zero bytes up to a
// multiple of eight, as the scanner builds them and as the table keeps
// them), so a word is hashed and compared eight bytes at a time, with no
// partial load; a slot holds the hash beside the word's number, so that
// only a true match reads the word. A new word is the rare case and is
// added out of line. The plain counterpart is a std::unordered_map from
// text to number, which tests/words/program_words_test.cpp compares it
// with; the "880 KB program" input of tarnwick_whole_run measures it.
class ProgramWords {
 public:
  explicit ProgramWords(std::pmr::memory_resource* memory = std::pmr::new_delete_resource())
      : text_(memory), ends_(memory), reserved_(memory), slots_(kFirstSlots, memory) {}

  // The number of the word, a new one when it is new. `padded` is followed
  // by zero bytes up to the next multiple of eight from its start.
  uint32_t InternPadded(std::string_view padded) {
    const uint32_t hash = HashOfPadded(padded);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot slot = slots_[at];
      if (slot.word == 0) return Add(padded, hash, at);
      if (slot.hash == hash && SamePadded(Text(slot.word - 1), padded)) return slot.word - 1;
    }
  }
  // The word's text, padded as above.
  std::string_view Text(uint32_t word) const {
    const uint64_t start = word == 0 ? 0 : PaddedSize(ends_[word - 1]);
    return {text_.data() + start, static_cast<size_t>(ends_[word] - start)};
  }
  bool Reserved(uint32_t word) const { return reserved_[word] != 0; }
  // The dialect whose reserved words new words are tested against.
  void SetDialect(Dialect dialect) { dialect_ = dialect; }
  // Under /d: the words whose key (DeclaredKey) is `key`, a reserved word
  // the program declares as a name, are not reserved from now on, nor any
  // new word of that key.
  void Declare(const std::string& key);
  size_t size() const { return ends_.size(); }
  // Keeps only the first `count` words (at most size()), numbered as
  // before: the others are as if never met.
  void TakeBackTo(size_t count);

  // A hash of the text's bytes eight at a time, the last eight filled up
  // with its zeros.
  static uint32_t HashOfPadded(std::string_view padded) {
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ULL;
    const size_t n = padded.size();
    uint64_t h = n * kMix;
    for (size_t i = 0; i < n; i += 8) h = (h ^ LoadLittleEndian<uint64_t>(padded.data() + i)) * kMix;
    return static_cast<uint32_t>(h >> 32);
  }

 private:
  static constexpr size_t kFirstSlots = 1024;
  struct Slot {
    uint32_t hash = 0;
    uint32_t word = 0;  // word + 1, 0 for an empty slot
  };

  static bool SamePadded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SamePaddedBlocks(a.data(), b.data(), a.size());
  }
  uint32_t Add(std::string_view padded, uint32_t hash, size_t at);
  // The slots made anew with `capacity` of them, for the words below
  // `words` only.
  void Rehash(size_t capacity, size_t words = std::numeric_limits<uint32_t>::max());

  // The texts one after the other, each padded; word w ends at ends_[w]
  // and starts where the padding of the one before it ends. Eight bytes a
  // word and one slot of eight for every word and a third more: few pages
  // to touch.
  std::pmr::string text_;
  std::pmr::vector<uint64_t> ends_;
  std::pmr::vector<uint8_t> reserved_;
  std::pmr::vector<Slot> slots_;
  Dialect dialect_ = Dialect::kDos;
  std::set<std::string, std::less<>> declared_;
};

struct WholeProgram {
  // First, so that it outlasts every table that takes its memory.
  ProgramMemory memory;
  std::vector<ProgramFile> files;
  std::vector<IncludeNotRead> not_read;
  std::vector<IncludeRepeated> repeated;
  ProgramWords words{&memory};
  Occurrences occurrences{&memory};  // the non-reserved ones
  // With marks of use (/m) only: the mark of each occurrence (a Use value
  // of words/use_marks.h), in the same order; empty otherwise, so that an
  // occurrence stays its eight bytes.
  bool marked = false;
  std::pmr::vector<uint8_t> marks{&memory};

  // Where reading went from one file to another: from occurrence
  // segment_starts[k].second on, they are those of file
  // segment_starts[k].first (a file's lines are read in pieces when it
  // includes others).
  std::vector<std::pair<uint32_t, size_t>> segment_starts;

  // Made by the sort: the words that are not reserved, in the order of the
  // list, and the occurrences of the k-th of them, grouped by file in the
  // order the files were first read and each file's in reading order, at
  // places list_start[k] to list_start[k + 1] of placed (their files and
  // lines, so that the list is written from one array read straight
  // through) and, only for a word whose key another spelling shares, of
  // by_word (their numbers into `occurrences`, which give their reading
  // order).
  std::pmr::vector<uint32_t> sorted_words{&memory};
  std::pmr::vector<uint8_t> same_key_follows{&memory};  // of sorted word k: k + 1 has its key
  std::unique_ptr<uint32_t[]> by_word;
  std::pmr::vector<FileLine> placed{&memory};
  std::pmr::vector<uint8_t> placed_marks{&memory};  // beside placed, with marks of use only
  std::pmr::vector<uint32_t> list_start{&memory};  // the occurrences are numbered in 32 bits

  // The counts of the passes, for the summaries.
  int64_t lines_read = 0;
  int64_t words_found = 0;
  int64_t word_bytes = 0;
  int64_t non_reserved = 0;
  int64_t sorted = 0;
  int64_t entries_printed = 0;
  int64_t pages = 1;
  int64_t total_bytes = 0;    // of every file read
  uint32_t longest_line = 0;  // the largest line number of any file
};

}  // namespace tarnwick
