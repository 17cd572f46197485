// Marks of use (the /m switch): for every word the scanner cuts from a
// line, whether that occurrence declares the name ("@"), gives it a value
// ("*") or does neither. The marks are decided lexically, one line at a
// time, from the words of the line and the characters between them; every
// rule is in the table of use_marks.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarnwick {

// What an occurrence does. kDefined is a declaration that defines a SUB, a
// FUNCTION, a DEF FN or a label, which the reports of unused procedures
// look for; it is written as "@" too.
enum class Use : uint8_t { kNone = 0, kAssigned = 1, kDeclared = 2, kDefined = 3 };

// The character written after a line number: "*", "@", or 0 for none.
inline char MarkCharacter(uint8_t use) {
  return use == static_cast<uint8_t>(Use::kAssigned) ? '*' : use >= static_cast<uint8_t>(Use::kDeclared) ? '@' : 0;
}

// Where a word of the line stands: its first byte and the byte after its
// last (a word that runs on behind a string literal, as in PRINT"x"Y,
// spans the literal too).
struct WordSpan {
  uint16_t start;
  uint16_t end;
};

// A word's text as stored. Trivial, so that a line's room for the most
// words it can have is not filled before each line.
struct WordText {
  const char* data;
  size_t size;
  std::string_view view() const { return {data, size}; }
};

// The most words the scanner cuts from one line of at most 255 bytes.
inline constexpr size_t kMostWordsOfALine = 128;

// The marks of the `count` words of `line`, in the order the scanner stored
// them: spans[k] is where word k stands and texts[k] its text as stored
// (with "()" when a "(" ended it). `dialect`: the rows of the table that
// only the later dialect has (REGISTER, CALLBACK FUNCTION, MACRO, ...).
// Writes the marks (as Use values) of the words that have one into
// marks[0] to marks[count - 1], which hold 0 (no mark) when it is called.
//
// Fast: most lines are one statement that no keyword of the table starts,
// where only the first word can be marked, by an assignment; those are
// looked at without cutting the line into tokens. The plain counterpart is
// DecideMarksByTokens, the whole rules for every line, which
// tests/words/use_marks_test.cpp compares it with.
void DecideMarks(std::string_view line, const WordSpan* spans, const WordText* texts, size_t count,
                 bool dialect, uint8_t* marks);
void DecideMarksByTokens(std::string_view line, const WordSpan* spans, const WordText* texts, size_t count,
                         bool dialect, uint8_t* marks);

// DecideMarks' first step, for a scanner that has not gathered the texts
// of the line's words: the mark of the first word, whose text is `first`
// and which stands at `span`, when the line is one that only the first word
// can be marked in; otherwise kWholeRules. `splits`: a THEN or ELSE is
// among the line's words (SplitsStatements).
inline constexpr int kWholeRules = -1;
int QuickMarkOf(std::string_view line, WordSpan span, std::string_view first, bool splits);
bool SplitsStatements(std::string_view word);

}  // namespace tarnwick
