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
//   - A statement that starts with a word followed by AS (after the word's
//     parentheses, if any): that word, a member of a TYPE, UNION or CLASS.
//
// A "#" metastatement declares nothing (#DIM ALL). A line that goes on
// with the one before (it ended in the continuation "_") starts inside a
// statement: its first statement declares nothing, so a declaration
// continued on the next line declares only what its first line holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class DeclaredNameReader {
 public:
  // The line's first four words as the scanner cut them (empty where it
  // has fewer): most lines are passed over by them alone.
  struct LineStart {
    std::string_view words[4];
  };
  // Appends to `names` the names `line` declares, each in upper case.
  void Read(std::string_view line, const LineStart& start, std::vector<std::string>& names);

  struct Token {
    std::string_view text;  // a word, or one character of punctuation
    bool word = false;
  };

 private:
  std::vector<Token> tokens_;  // kept from line to line
  bool continued_ = false;     // the line before ended in the continuation
};

}  // namespace tarnwick
