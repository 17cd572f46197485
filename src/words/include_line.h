// Whether a source line includes another file, and which.
//
// An include is a line whose first word (after blanks and tabs) is
// $INCLUDE or #INCLUDE, in any case, optionally followed by ONCE, then a
// string literal naming the file:
//
//     $INCLUDE "pbprn.inc"        #include once "win32api.inc"
//
// or a comment, "'" or REM, whose text starts (after blanks and tabs) with
// $INCLUDE: followed by the name in single quotes:
//
//     '$INCLUDE: 'qb.bi'          REM $include: 'qb.bi'
//
// A line number before it (digits, then blanks and tabs) changes nothing:
//
//     30 $INCLUDE "x.inc"         10 '$INCLUDE: 'x.bi'
//
// Anything else is not an include: the words in a string, after a statement
// on the same line, or in any other comment. The literal must be closed on
// the line; what follows the closing quote is not looked at. An empty
// literal, "" or '', is an include all the same, of a name that is blank
// (as "   " is, once the blanks that pad a name are dropped): the reading
// of the program reports it as a file not found.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarnwick {

// An include line found: the name it gives. "ONCE" changes nothing here,
// as every file is read only the first time it is included.
struct IncludeLine {
  std::string_view name;  // as written between the quotes, within the line
};

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The place of the first byte at or after `at` that is neither a blank nor
// a tab; the line's size when there is none.
inline size_t SkipBlanks(std::string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// The include of a line whose first byte after blanks and tabs, at `at`,
// is one that can begin an include.
std::optional<IncludeLine> IncludeAt(std::string_view line, size_t at);
// The same after the line number whose first digit is at `at`.
std::optional<IncludeLine> IncludeAfterLineNumber(std::string_view line, size_t at);

// The first part of the name of a line that would be an include but for
// the closing quote: the text after the opening one, to the line's end.
// Nothing for any other line.
std::optional<std::string_view> UnclosedIncludeName(std::string_view line);

// Inline, as it runs for every line of a program and nearly every line
// fails at its first byte.
inline std::optional<IncludeLine> FindInclude(std::string_view line) {
  const size_t at = SkipBlanks(line, 0);
  if (at == line.size()) return std::nullopt;
  switch (line[at]) {
    case '$':
    case '#':
    case '\'':
    case 'R':
    case 'r':
      return IncludeAt(line, at);
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return IncludeAfterLineNumber(line, at);
    default:
      return std::nullopt;
  }
}

}  // namespace tarnwick
