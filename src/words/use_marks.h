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
  uint16_t start = 0;
  uint16_t end = 0;
};

// The most words the scanner cuts from one line of at most 255 bytes.
inline constexpr size_t kMostWordsOfALine = 128;

// The marks of the `count` words of `line`, in the order the scanner stored
// them: spans[k] is where word k stands and texts[k] its text as stored
// (with "()" when a "(" ended it). `dialect`: the rows of the table that
// only the later dialect has (REGISTER, CALLBACK FUNCTION, MACRO, ...).
// Writes marks[0] to marks[count - 1] (as Use values).
void DecideMarks(std::string_view line, const WordSpan* spans, const std::string_view* texts, size_t count,
                 bool dialect, uint8_t* marks);

}  // namespace tarnwick
