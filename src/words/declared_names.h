// The names a line of the Windows compilers' dialect declares (the /d
// switch), so that a name the program defines is never taken for one of
// their reserved words: a reserved-word list cannot know every word that
// those compilers read as a keyword only in its place in a statement, and
// their programs use such words as names.
//
// The rule is lexical, statement by statement (a line's statements are
// parted by ":" outside string literals; an apostrophe or REM ends the
// line's code):
//
//   - SUB, FUNCTION, FASTPROC, METHOD, PROPERTY [GET|SET], MACRO
//     [FUNCTION], TYPE, UNION, ENUM, CLASS and INTERFACE at the start of a
//     statement, after any of DECLARE, CALLBACK, THREAD, OVERRIDE and
//     CLASS: the word after them is declared, and so is each parameter in
//     the parentheses that follow it (the first word of each, after BYVAL,
//     BYREF, OPTIONAL or OPT). Not when "=" follows: "FUNCTION = x" sets
//     the result; nor TYPE SET, a statement.
//   - DIM, REDIM [PRESERVE], LOCAL, GLOBAL, STATIC, REGISTER, INSTANCE and
//     THREADED at the start of a statement: the first word of each item of
//     the list, the items parted by commas outside parentheses.
//   - Between TYPE, UNION, CLASS or INTERFACE and its END, a statement
//     that starts with a word followed by AS (after the word's
//     parentheses, if any): that word, a member.
//
// A "#" metastatement declares nothing (#DIM ALL). A line that goes on
// with the one before (it ended in the continuation "_") starts inside a
// statement: its first statement declares nothing, so a declaration
// continued on the next line declares only what its first line holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace tarnwick {

namespace declared_detail {

// The bytes of a name: those the scanner keeps in a word in the dialect of
// the Windows compilers.
constexpr std::array<bool, 256> MakeNameBytes() {
  std::array<bool, 256> table{};
  table.fill(true);
  for (unsigned char c : std::string_view(" \t\r=><*/-+\\,;:()'\"")) table[c] = false;
  return table;
}

inline constexpr std::array<bool, 256> kNameByte = MakeNameBytes();

// The words that can start a declaration.
inline constexpr std::string_view kOpeners[] = {
    "CALLBACK", "CLASS",     "DECLARE", "DIM",   "ENUM",   "FASTPROC", "FUNCTION", "GLOBAL",
    "INSTANCE", "INTERFACE", "LOCAL",   "MACRO", "METHOD", "OVERRIDE", "PROPERTY", "REDIM",
    "REGISTER", "STATIC",    "SUB",     "THREAD", "THREADED", "TYPE",  "UNION",
};

// The openers by length and first letter: a word that is none of these
// pairs is passed over with one test.
constexpr std::array<uint32_t, 16> MakeOpenerStarts() {
  std::array<uint32_t, 16> starts{};
  for (std::string_view opener : kOpeners) starts[opener.size()] |= uint32_t{1} << (opener[0] - 'A');
  return starts;
}

inline constexpr std::array<uint32_t, 16> kOpenerStarts = MakeOpenerStarts();

// Whether the word (as the scanner cut it, perhaps with "()") opens a
// declaration.
inline bool IsOpener(std::string_view word) {
  word = WithoutParentheses(word);
  if (word.empty() || word.size() >= kOpenerStarts.size()) return false;
  const unsigned letter = (static_cast<unsigned char>(word[0]) | 0x20u) - 'a';
  if (letter >= 26 || ((kOpenerStarts[word.size()] >> letter) & 1) == 0) return false;
  for (std::string_view opener : kOpeners) {
    if (UpperCaseIs(word, opener)) return true;
  }
  return false;
}

// Whether the line ends in the continuation: its last byte but blanks is
// an underscore that ends a row of them standing in no word. (One before
// a comment is found only when the line is read whole.)
inline bool EndsInContinuation(std::string_view line) {
  size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  if (end == 0 || line[end - 1] != '_') return false;
  while (end > 0 && line[end - 1] == '_') --end;
  // A "#" between words is skipped; after a name it is the name's.
  while (end > 0 && line[end - 1] == '#') --end;
  return end == 0 || !kNameByte[static_cast<unsigned char>(line[end - 1])];
}

// The number of the scanner's word that a declaration of one variable
// declares (1, or 2 after REDIM PRESERVE); 0 when the line is not one:
// `opener` is not a variable's, or the line holds a comma or ends in the
// continuation, or what follows the opener is not a letter.
inline size_t OneVariable(std::string_view line, std::string_view opener) {
  static constexpr std::string_view kVariables[] = {"DIM",      "REDIM",    "LOCAL",   "GLOBAL",
                                                    "STATIC",   "REGISTER", "INSTANCE", "THREADED"};
  bool variable = false;
  for (std::string_view v : kVariables) variable = variable || UpperCaseIs(opener, v);
  if (!variable || line.find(',') != std::string_view::npos || EndsInContinuation(line)) return 0;
  size_t p = line.find_first_not_of(" \t");
  if (p == std::string_view::npos || !UpperCaseIs(line.substr(p, opener.size()), opener)) return 0;
  p += opener.size();
  const auto blanks_then_letter = [&]() {
    const size_t q = line.find_first_not_of(" \t", p);
    if (q == p || q == std::string_view::npos) return false;
    p = q;
    const unsigned letter = (static_cast<unsigned char>(line[p]) | 0x20u) - 'a';
    return letter < 26;
  };
  if (!blanks_then_letter()) return 0;
  if (UpperCaseIs(opener, "REDIM") && line.size() - p > 8 && UpperCaseIs(line.substr(p, 8), "PRESERVE") &&
      !kNameByte[static_cast<unsigned char>(line[p + 8])]) {
    p += 8;
    return blanks_then_letter() ? 2 : 0;
  }
  return 1;
}

}  // namespace declared_detail

class DeclaredNameReader {
 public:
  // Appends to `names` the names `line` declares, as they stand in it or
  // in the scanner's words; word_at(k) is the line's word k as the scanner
  // cut it, of `words`. Inline, for every line: a line that does not go on
  // from the one before, stands outside a TYPE, UNION, CLASS or INTERFACE
  // block, holds one statement (no ":") and starts with no word that opens
  // a declaration declares nothing, and is passed over. A declaration of
  // one variable ("LOCAL x AS LONG": no comma, nothing but a letter after
  // the opener) declares the scanner's second word. Only the others are
  // read whole.
  template <class WordAt>
  void Read(std::string_view line, size_t words, WordAt word_at, std::vector<std::string_view>& names) {
    const std::string_view first_word = words > 0 ? word_at(0) : std::string_view();
    if (!continued_ && !in_block_ && line.find(':') == std::string_view::npos) {
      if (!declared_detail::IsOpener(first_word)) {
        continued_ = declared_detail::EndsInContinuation(line);
        return;
      }
      if (const size_t name = declared_detail::OneVariable(line, first_word); name != 0 && name < words) {
        names.push_back(WithoutParentheses(word_at(name)));
        return;
      }
    }
    ReadWhole(line, names);
  }
  // The same for any line: its tokens read, statement by statement.
  void ReadWhole(std::string_view line, std::vector<std::string_view>& names);

  struct Token {
    std::string_view text;  // a word, or one character of punctuation
    bool word = false;
  };

 private:
  std::vector<Token> tokens_;  // kept from line to line
  bool continued_ = false;     // the line before ended in the continuation
  bool in_block_ = false;      // inside a TYPE, UNION, CLASS or INTERFACE
};

}  // namespace tarnwick
