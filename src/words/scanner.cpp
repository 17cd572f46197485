// The word scanner: one pass over the line, no look-ahead, three flags.
//
//   boundary  no word and no number is in progress ("between words")
//   number    a numeric literal is in progress; its characters are skipped
//   string    inside a string literal; its characters are skipped
//
// boundary and number are never true together, so the scan is always
// between words, in a word (both false) or in a number. The quote switches
// the string flag in any of the three and leaves the state alone.
#include "words/scanner.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "run/text.h"

namespace tarnwick {
namespace {

enum class CharClass : uint8_t { kWord, kApostrophe, kSeparator, kHash, kPoint, kDigit, kQuote };

constexpr std::array<CharClass, 256> MakeClassTable() {
  std::array<CharClass, 256> table{};
  table.fill(CharClass::kWord);  // letters, $ % & ! @ ? ^ [ ] { } | ~ `, controls, 127-255
  table['\''] = CharClass::kApostrophe;
  for (unsigned char c : std::string_view(" \t\r=><*/-+\\_,;:()")) table[c] = CharClass::kSeparator;
  table['#'] = CharClass::kHash;
  table['.'] = CharClass::kPoint;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = CharClass::kDigit;
  table['"'] = CharClass::kQuote;
  return table;
}

constexpr std::array<CharClass, 256> kClass = MakeClassTable();

bool UpperEquals(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (static_cast<char>(UpperCaseByte(static_cast<unsigned char>(word[i]))) != upper[i]) return false;
  }
  return true;
}

// Stores one word as the next entry of the word table. `ender` is the
// character at which the scan stood: a word ended by "(" is stored with
// "()" after it, the two not counted in WordBytes.
//
// There is no twin of this for "[": square brackets are word characters
// (so "A[1]" is one word), a "[" therefore never ends a word, and the only
// effect such a twin could have is on a line ending in "[" directly after
// a word, which it would store as "A[[]", a text that is nowhere in the
// source. The word is stored as it stands ("A[").
void Store(RunState& rs, std::string_view word, unsigned char ender) {
  // The table is full when the next slot would lie beyond WordArrayDim; the
  // failing store leaves WordIndex at WordArrayDim + 1, except at a table of
  // 32,767 slots, where WordIndex cannot count one further and stays at
  // 32,767: the report is the table-full one, never an overflow.
  if (rs.WordIndex == std::numeric_limits<int16_t>::max()) RaiseFailure(failure::kSubscriptOutOfRange);
  ++rs.WordIndex;
  const auto slot = static_cast<size_t>(rs.WordIndex);
  if (rs.WordIndex > rs.WordArrayDim || slot >= rs.Words.size()) {
    RaiseFailure(failure::kSubscriptOutOfRange);
  }
  const bool parenthesis = ender == '(';
  rs.Strings.Take(static_cast<int64_t>(word.size()) + (parenthesis ? 2 : 0));
  rs.Words.Store(slot, word, rs.LineCount, parenthesis ? std::string_view("()") : std::string_view());
  rs.WordBytes += static_cast<int32_t>(word.size());
}

// The classes that, in a word and outside a literal, are appended to it.
constexpr std::array<bool, 256> MakeInWordTable() {
  std::array<bool, 256> table{};
  for (size_t c = 0; c < table.size(); ++c) {
    const CharClass k = kClass[c];
    table[c] = k == CharClass::kWord || k == CharClass::kDigit || k == CharClass::kPoint || k == CharClass::kHash;
  }
  return table;
}

constexpr std::array<bool, 256> kInWord = MakeInWordTable();

}  // namespace

void ScanLine(RunState& rs) {
  const std::string_view line = rs.SourceLine;
  // The current word: never longer than the line. Lines from the source are
  // at most 255 bytes; a longer line given directly still scans safely.
  char fixed[256];
  std::string spill;
  char* word = fixed;
  if (line.size() > sizeof fixed) {
    spill.resize(line.size());
    word = spill.data();
  }
  size_t length = 0;

  bool boundary = true;
  bool number = false;
  bool in_string = false;
  unsigned char current = 0;

  // The rules are applied character by character; two runs that change
  // nothing on the way are passed over whole: the inside of a string
  // literal, and the rest of a word once one is in progress.
  const size_t size = line.size();
  size_t p = 0;
  while (p < size) {
    if (in_string) {
      // Inside a literal only the closing quote counts, and a point met
      // between words, which starts a number.
      const size_t quote = line.find('"', p);
      const size_t close = quote != std::string_view::npos ? quote : size;
      if (boundary && line.substr(p, close - p).find('.') != std::string_view::npos) {
        number = true;
        boundary = false;
      }
      if (quote == std::string_view::npos) {  // the literal runs to the end of the line
        current = static_cast<unsigned char>(line[size - 1]);
        break;
      }
      current = '"';
      in_string = false;
      p = close + 1;
      continue;
    }
    const char ch = line[p++];
    current = static_cast<unsigned char>(ch);
    switch (kClass[current]) {
      case CharClass::kApostrophe:
        goto finish;  // the rest of the line is a comment

      case CharClass::kSeparator:
        if (boundary) break;
        if (number) {  // the number ends; nothing is stored
          boundary = true;
          number = false;
          break;
        }
        boundary = true;  // the word ends
        // After DATA and REM the rest of the line is not examined; the
        // finish stores the word.
        if (UpperEquals({word, length}, "DATA") || UpperEquals({word, length}, "REM")) goto finish;
        Store(rs, {word, length}, current);
        length = 0;
        break;

      case CharClass::kHash:
        // Between words it is skipped (the "#" of a file number); in a word
        // or a number it is a word character.
        if (boundary) break;
        number = false;
        word[length++] = ch;
        break;

      case CharClass::kPoint:
        // Between words it starts a number (inside a literal too, above).
        if (number) break;
        if (boundary) {
          number = true;
          boundary = false;
          break;
        }
        word[length++] = ch;
        break;

      case CharClass::kDigit:
        if (number) break;
        if (boundary) {
          number = true;
          boundary = false;
          break;
        }
        word[length++] = ch;
        break;

      case CharClass::kQuote:
        in_string = true;
        break;

      case CharClass::kWord:
        boundary = false;
        number = false;  // after a number this starts a new word
        word[length++] = ch;
        break;
    }
    // In a word, word characters, digits, points and hashes all go on the
    // word: take them in one run.
    if (!boundary && !number && !in_string) {
      while (p < size && kInWord[static_cast<unsigned char>(line[p])]) word[length++] = line[p++];
      current = static_cast<unsigned char>(line[p - 1]);
    }
  }

finish:
  if (length > 0) Store(rs, {word, length}, current);
}

}  // namespace tarnwick
