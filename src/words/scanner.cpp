// The word scanner: one pass over the line, no look-ahead, three flags.
//
//   boundary  no word and no number is in progress ("between words")
//   number    a numeric literal is in progress; its characters are skipped
//   string    inside a string literal; its characters are skipped
//
// boundary and number are never true together, so the scan is always
// between words, in a word (both false) or in a number. The quote switches
// the string flag in any of the three and leaves the state alone. The code
// keeps the three states as three places (below), so the flags are never
// stored.
#include "words/scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "base/padded_text.h"
#include "base/text.h"

namespace tarnwick {
namespace {

// kUnderscore is the class of "_" in the dialect of the Windows compilers
// only: a word character, unless it stands alone (the line continuation).
enum class CharClass : uint8_t { kWord, kApostrophe, kSeparator, kHash, kPoint, kDigit, kQuote, kUnderscore };

constexpr std::array<CharClass, 256> MakeClassTable(Dialect dialect) {
  std::array<CharClass, 256> table{};
  table.fill(CharClass::kWord);  // letters, $ % & ! @ ? ^ [ ] { } | ~ `, controls, 127-255
  table['\''] = CharClass::kApostrophe;
  for (unsigned char c : std::string_view(" \t\r=><*/-+\\_,;:()")) table[c] = CharClass::kSeparator;
  table['#'] = CharClass::kHash;
  table['.'] = CharClass::kPoint;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = CharClass::kDigit;
  table['"'] = CharClass::kQuote;
  if (dialect == Dialect::kWindows) table['_'] = CharClass::kUnderscore;
  return table;
}

template <Dialect D>
constexpr std::array<CharClass, 256> kClass = MakeClassTable(D);

// Raises WordIndex for the next store when the table may be full: the
// table is full when the next slot would lie beyond WordArrayDim; the
// failing store leaves WordIndex at WordArrayDim + 1, except at a table of
// 32,767 slots, where WordIndex cannot count one further and stays at
// 32,767: the report is the table-full one, never an overflow.
void NextSlotNearTheEnd(RunState& rs) {
  if (rs.WordIndex == std::numeric_limits<int16_t>::max()) {
    RaiseFailure(failure::kSubscriptOutOfRange, place::kWordIndexAtLimit);
  }
  ++rs.WordIndex;
  const auto slot = static_cast<size_t>(rs.WordIndex);
  if (rs.WordIndex > rs.WordArrayDim || slot >= rs.Words.size()) {
    RaiseFailure(failure::kSubscriptOutOfRange, place::kWordTableFull);
  }
}

// The classes that, in a word and outside a literal, are appended to it
// (in a word, an underscore is always a word character: it has no blank
// before it).
template <Dialect D>
constexpr std::array<bool, 256> MakeInWordTable() {
  std::array<bool, 256> table{};
  for (size_t c = 0; c < table.size(); ++c) {
    const CharClass k = kClass<D>[c];
    table[c] = k == CharClass::kWord || k == CharClass::kDigit || k == CharClass::kPoint || k == CharClass::kHash ||
               k == CharClass::kUnderscore;
  }
  return table;
}

template <Dialect D>
constexpr std::array<bool, 256> kInWord = MakeInWordTable<D>();

template <Dialect D>
CharClass ClassOf(char c) { return kClass<D>[static_cast<unsigned char>(c)]; }

// Appends the run of word characters, digits, points and hashes that
// starts at `from` to the word that ends at `end`, and moves `end` past
// it; returns where the run ends. (Copied as it is found: finding the run
// first and copying it whole costs more for words this short.)
template <Dialect D>
inline size_t AppendWordRun(const char* text, size_t from, size_t size, char*& end) {
  char* out = end;  // kept apart: a byte stored could be any member
  size_t at = from;
  while (at < size) {
    const char c = text[at];
    if (!kInWord<D>[static_cast<unsigned char>(c)]) break;
    *out++ = c;
    ++at;
  }
  end = out;
  return at;
}

// Separators and hashes, which change nothing between words.
template <Dialect D>
constexpr std::array<bool, 256> MakeSkippedBetweenTable() {
  std::array<bool, 256> table{};
  for (size_t c = 0; c < table.size(); ++c) {
    table[c] = kClass<D>[c] == CharClass::kSeparator || kClass<D>[c] == CharClass::kHash;
  }
  return table;
}

template <Dialect D>
constexpr std::array<bool, 256> kSkippedBetween = MakeSkippedBetweenTable<D>();

// Where the run of underscores that starts at `at` ends, when the run,
// met between words, is the line continuation: a blank, a tab, the line's
// end or a comment follows it. (Between words, the line's start or a
// separator stands before it.) Written programs end a line with one
// underscore, or with a row of them that reads as a rule; either is no
// word. 0 when the run is the start of a word.
size_t ContinuationEnd(const char* text, size_t at, size_t size) {
  size_t end = at;
  while (end < size && text[end] == '_') ++end;
  if (end == size || text[end] == ' ' || text[end] == '\t' || text[end] == '\'') return end;
  return 0;
}

// The words of one line, built one after the other straight in the word
// table's text store, where each stays when it is stored. kMarked (the /m
// switch): each word is followed in the store by a byte for its mark, and
// where it stands in the line is noted for the marks' rules.
template <bool kMarked>
class LineWords {
 public:
  LineWords(RunState& rs, size_t line_size)
      // Every byte of the line goes into at most one word, and each "()"
      // stands for a "(" of the line that is in none: twice the line is
      // room for all its words (and as much again for their marks).
      : rs_(rs), word_(rs.Words.BuildRoom((kMarked ? 3 : 2) * line_size)), end_(word_) {
    // Below this, WordIndex can be raised without any further check.
    const size_t slots = rs.Words.size();
    const int32_t last_slot = slots > 0 ? static_cast<int32_t>(std::min<size_t>(slots - 1, 32767)) : 0;
    unchecked_below_ = std::min<int32_t>(rs.WordArrayDim, last_slot);
  }

  bool empty() const { return end_ == word_; }
  std::string_view word() const { return {word_, static_cast<size_t>(end_ - word_)}; }
  template <Dialect D>
  size_t AppendRun(const char* text, size_t from, size_t size) {
    if constexpr (kMarked) {
      if (empty()) span_.start = static_cast<uint16_t>(from);
      const size_t at = AppendWordRun<D>(text, from, size, end_);
      span_.end = static_cast<uint16_t>(at);
      return at;
    } else {
      return AppendWordRun<D>(text, from, size, end_);
    }
  }

  // Stores the current word as the next entry of the word table. `ender`
  // is the character at which the scan stood: a word ended by "(" is
  // stored with "()" after it, the two not counted in WordBytes.
  //
  // There is no twin of this for "[": square brackets are word characters
  // (so "A[1]" is one word), a "[" therefore never ends a word, and the
  // only effect such a twin could have is on a line ending in "[" directly
  // after a word, which it would store as "A[[]", a text that is nowhere in
  // the source. The word is stored as it stands ("A[").
  void Store(char ender) {
    if (rs_.WordIndex < unchecked_below_) {
      ++rs_.WordIndex;
    } else {
      NextSlotNearTheEnd(rs_);
    }
    const auto length = static_cast<size_t>(end_ - word_);
    const bool parenthesis = ender == '(';
    rs_.Strings.Take(static_cast<int64_t>(length) + (parenthesis ? 2 : 0));
    if (parenthesis) {
      end_[0] = '(';
      end_[1] = ')';
      end_ += 2;
    }
    if constexpr (kMarked) {
      rs_.Words.StoreBuiltMarked(static_cast<size_t>(rs_.WordIndex), static_cast<size_t>(end_ - word_),
                                 rs_.LineCount);
      if (count_ < kMostWordsOfALine) spans_[count_++] = span_;
      // As DecideMarks tells it, from the text stored ("ELSE()" is no
      // THEN or ELSE there), so that its answer is the quick path's.
      const size_t stored = static_cast<size_t>(end_ - word_);
      if (stored == 4 && count_ > 1 && SplitsStatements({word_, stored})) splits_ = true;
      ++end_;  // the mark's byte
    } else {
      rs_.Words.StoreBuilt(static_cast<size_t>(rs_.WordIndex), static_cast<size_t>(end_ - word_), rs_.LineCount);
    }
    rs_.WordBytes += static_cast<int32_t>(length);
    word_ = end_;
  }

  // The marks of the words stored for the line, the last `count_` slots.
  void Mark(std::string_view line) {
    if constexpr (kMarked) {
      if (count_ == 0) return;
      const size_t first = static_cast<size_t>(rs_.WordIndex) + 1 - count_;
      const int quick = QuickMarkOf(line, spans_[0], rs_.Words.Text(first), splits_);
      if (quick != kWholeRules) {
        if (quick != 0) rs_.Words.SetMark(first, static_cast<uint8_t>(quick));
        return;
      }
      std::array<WordText, kMostWordsOfALine> texts;
      std::array<uint8_t, kMostWordsOfALine> marks{};
      for (size_t k = 0; k < count_; ++k) {
        const std::string_view text = rs_.Words.Text(first + k);
        texts[k] = WordText{text.data(), text.size()};
      }
      // The quick path has said no already: the whole rules at once.
      DecideMarksByTokens(line, spans_.data(), texts.data(), count_, rs_.DialectFlag, marks.data());
      // Each was stored with no mark.
      for (size_t k = 0; k < count_; ++k) {
        if (marks[k] != 0) rs_.Words.SetMark(first + k, marks[k]);
      }
    }
  }

 private:
  struct NoSpans {};
  RunState& rs_;
  char* word_;  // the current word: word_ to end_
  char* end_;
  int32_t unchecked_below_;
  // Written before they are read: left uninitialised, as a line's words
  // are few and the room is for the most a line can hold.
  [[no_unique_address]] std::conditional_t<kMarked, WordSpan, NoSpans> span_;
  [[no_unique_address]] std::conditional_t<kMarked, std::array<WordSpan, kMostWordsOfALine>, NoSpans> spans_;
  size_t count_ = 0;
  bool splits_ = false;  // a THEN or ELSE after the first word
};

// The end of a string literal that starts at `from`: the place of its
// closing quote, or the size of the line when it runs to the end.
size_t LiteralEnd(std::string_view line, size_t from) {
  const size_t quote = line.find('"', from);
  return quote != std::string_view::npos ? quote : line.size();
}

}  // namespace

// The three states are three places in the code; nothing else is carried
// from one character to the next. Runs that change nothing are passed over
// whole: separators between words, the rest of a number, the rest of a
// word, and the inside of a string literal.
//
// `words` receives the words: the run's word table (LineWords) or the
// words of one line for another table (RoomWords, below).
namespace {
template <Dialect D, class Words>
void ScanWords(std::string_view line, Words& words) {
  const char* const text = line.data();
  const size_t size = line.size();
  size_t p = 0;

between:
  for (;;) {
    while (p < size && kSkippedBetween<D>[static_cast<unsigned char>(text[p])]) ++p;
    if (p == size) return;
    const char ch = text[p++];
    switch (ClassOf<D>(ch)) {
      case CharClass::kSeparator:
      case CharClass::kHash:  // the "#" of a file number
        break;
      case CharClass::kApostrophe:
        return;  // the rest of the line is a comment
      case CharClass::kPoint:
      case CharClass::kDigit:
        goto number;
      case CharClass::kQuote: {
        // Inside a literal only the closing quote counts, and a point,
        // which starts a number here.
        const size_t close = LiteralEnd(line, p);
        const bool point = line.substr(p, close - p).find('.') != std::string_view::npos;
        if (close == size) return;
        p = close + 1;
        if (point) goto number;
        break;
      }
      case CharClass::kUnderscore:
        if (const size_t end = ContinuationEnd(text, p - 1, size); end != 0) {
          p = end;  // the continuation: no word
          break;
        }
        --p;
        goto word;
      case CharClass::kWord:
        --p;
        goto word;
    }
  }

number:
  for (;;) {
    if (p == size) return;
    const char ch = text[p++];
    switch (ClassOf<D>(ch)) {
      case CharClass::kPoint:
      case CharClass::kDigit:
        break;
      case CharClass::kSeparator:
        goto between;  // the number ends; nothing is stored
      case CharClass::kApostrophe:
        return;
      case CharClass::kQuote: {
        const size_t close = LiteralEnd(line, p);
        if (close == size) return;
        p = close + 1;
        break;
      }
      case CharClass::kUnderscore:  // ends the number, and is then a continuation or a word
        --p;
        goto between;
      case CharClass::kHash:  // a word character here: it starts a word
      case CharClass::kWord:
        --p;
        goto word;
    }
  }

word:
  for (;;) {
    // Word characters, digits, points and hashes all go on the word.
    p = words.template AppendRun<D>(text, p, size);
    if (p == size) break;  // the finish stores the word
    const char ch = text[p++];
    switch (ClassOf<D>(ch)) {
      case CharClass::kSeparator:
        // After DATA and REM the rest of the line is not examined; the
        // word is stored as at the finish, with the separator as the
        // character at which the scan ended.
        if (UpperCaseIs(words.word(), "DATA") || UpperCaseIs(words.word(), "REM")) {
          words.Store(ch);
          return;
        }
        words.Store(ch);
        goto between;
      case CharClass::kApostrophe:
        words.Store(ch);
        return;
      case CharClass::kQuote: {
        // A literal neither ends nor stores the word.
        const size_t close = LiteralEnd(line, p);
        if (close == size) {
          // The scan ends inside the literal, at the last character of the
          // line.
          words.Store(text[size - 1]);
          return;
        }
        p = close + 1;
        break;
      }
      default:  // taken by the run above
        break;
    }
  }
  // The last character of the line was the word's or a closing quote.
  words.Store(text[size - 1]);
}

// The words of one line built one after the other in a room of the
// caller's, each end noted and each followed by zeros up to a multiple of
// eight bytes: for the whole-program table, which keeps its own store and
// reads words eight bytes at a time.
class RoomWords {
 public:
  RoomWords(char* room, uint16_t* ends) : base_(room), word_(room), end_(room), ends_(ends) {}

  std::string_view word() const { return {word_, static_cast<size_t>(end_ - word_)}; }
  template <Dialect D>
  size_t AppendRun(const char* text, size_t from, size_t size) { return AppendWordRun<D>(text, from, size, end_); }
  void Store(char ender) {
    bytes_ += static_cast<size_t>(end_ - word_);
    if (ender == '(') {
      end_[0] = '(';
      end_[1] = ')';
      end_ += 2;
    }
    ends_[count_++] = static_cast<uint16_t>(end_ - base_);
    const size_t padded = PaddedSize(static_cast<size_t>(end_ - word_));
    std::memset(end_, 0, 8);  // at most 7 of them are the padding
    word_ = end_ = word_ + padded;
  }
  ScannedWords found() const { return {count_, bytes_}; }

 private:
  char* const base_;
  char* word_;
  char* end_;
  uint16_t* const ends_;
  size_t count_ = 0;
  size_t bytes_ = 0;
};

// RoomWords that also notes where each word stands in the line, for the
// marks' rules (the /m switch).
class SpannedRoomWords {
 public:
  SpannedRoomWords(char* room, uint16_t* ends, WordSpan* spans) : words_(room, ends), spans_(spans) {}

  std::string_view word() const { return words_.word(); }
  template <Dialect D>
  size_t AppendRun(const char* text, size_t from, size_t size) {
    if (word().empty()) span_.start = static_cast<uint16_t>(from);
    const size_t at = words_.template AppendRun<D>(text, from, size);
    span_.end = static_cast<uint16_t>(at);
    return at;
  }
  void Store(char ender) {
    spans_[words_.found().words] = span_;
    words_.Store(ender);
  }
  ScannedWords found() const { return words_.found(); }

 private:
  RoomWords words_;
  WordSpan* const spans_;
  WordSpan span_;
};

// The scan of a line in its dialect, with the scan built for each.
template <class Words>
void ScanIn(Dialect dialect, std::string_view line, Words& words) {
  if (dialect == Dialect::kWindows) {
    ScanWords<Dialect::kWindows>(line, words);
  } else {
    ScanWords<Dialect::kDos>(line, words);
  }
}

}  // namespace

void ScanLine(RunState& rs) {
  const std::string_view line = rs.SourceLine;
  if (line.empty()) return;
  LineWords<false> words(rs, line.size());
  ScanIn(DialectOf(rs), line, words);
}

void ScanLineMarked(RunState& rs) {
  const std::string_view line = rs.SourceLine;
  if (line.empty()) return;
  LineWords<true> words(rs, line.size());
  ScanIn(DialectOf(rs), line, words);
  words.Mark(line);
}

ScannedWords ScanLineWords(std::string_view line, char* room, uint16_t* ends, Dialect dialect) {
  if (line.empty()) return {};
  RoomWords words(room, ends);
  ScanIn(dialect, line, words);
  return words.found();
}

ScannedWords ScanLineWordSpans(std::string_view line, char* room, uint16_t* ends, WordSpan* spans, Dialect dialect) {
  if (line.empty()) return {};
  SpannedRoomWords words(room, ends, spans);
  ScanIn(dialect, line, words);
  return words.found();
}

}  // namespace tarnwick
