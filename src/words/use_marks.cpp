// The rules of the marks, one table. A line is cut into statements: at its
// start, after each ":" outside parentheses, and after the words THEN and
// ELSE. A statement's first word (a line number before it is passed over)
// decides which rule applies:
//
//   first word                 marked                                mark
//   -------------------------  ------------------------------------  ----
//   a word at the line's very   the word itself (ShowIt:), when the   @
//     start, a ":" right          colon follows it directly
//     after it
//   DIM REDIM GLOBAL LOCAL     each name of the list: every word of  @
//     STATIC SHARED COMMON,      an item before its AS (outside its
//     /d: REGISTER INSTANCE      parentheses); the type after AS,
//     THREADED                   subscripts and bounds are not
//   SUB FUNCTION, DEF FNx,     the name, and each parameter in the   @
//     /d: CALLBACK FUNCTION      parentheses right after it (every
//                                word of an item before its AS)
//   /d: MACRO METHOD PROPERTY  the same; PROPERTY passes over GET    @
//     TYPE UNION CLASS           and SET first
//     INTERFACE
//   DECLARE SUB / FUNCTION,    the name                              @
//     /d: DECLARE CALLBACK
//     FUNCTION
//   %name followed by "="      the equate                            @
//   FOR                        the control variable                  *
//   INPUT, LINE INPUT, READ    the first word of each item (items    *
//                                between "," and ";"), outside
//                                parentheses; not a file number (#n)
//   INCR DECR                  the first item's word                 *
//   SWAP                       the first two items' words            *
//   MID$(s, ...) = ...         the string, the first word inside     *
//   LET                        the next word, as an assignment       *
//   any other word, followed   the word (Scores(Idx) = 5 marks       *
//     by "=", or by a            Scores(), not Idx); a FUNCTION's
//     parenthesised group        own name assigned inside it is such
//     and "="                    a word too
//
// Letters are compared without case. Words in strings, comments, REM and
// DATA are never stored, so never marked. The header of a SUB, FUNCTION,
// DEF FN or label defines it (Use::kDefined); the other "@" declare.
//
// What the rules cannot tell apart: a SUB called without CALL alone before
// a ":" at a line's start reads as a label; a name's declaration and its
// use are found by the statement's shape only, so a FUNCTION = x inside a
// FUNCTION and an array element such as A(1).B = 2 are left unmarked; and
// a statement continued on the next line (a "_" at the end under /d) is
// marked as two statements.
#include "words/use_marks.h"

#include <array>

#include "base/text.h"

namespace tarnwick {
namespace {

enum class Kind : uint8_t { kWord, kEquals, kColon, kComma, kSemicolon, kOpen, kClose, kHash, kOther };

struct Token {
  Kind kind;
  uint8_t word;  // for kWord: its number in the line
};

// Room for every token of a line: each byte of a line is at most one.
constexpr size_t kMostTokens = 2 * 256 + 2;

// A word's text without its "()", compared with an upper-case keyword.
bool Is(std::string_view text, std::string_view keyword) {
  if (text.size() >= 2 && text.substr(text.size() - 2) == "()") text.remove_suffix(2);
  return UpperCaseIs(text, keyword);
}

class LineMarks {
 public:
  LineMarks(std::string_view line, const WordSpan* spans, const std::string_view* texts, size_t count, bool dialect,
            uint8_t* marks)
      : line_(line), spans_(spans), texts_(texts), count_(count), dialect_(dialect), marks_(marks) {}

  void Decide() {
    for (size_t k = 0; k < count_; ++k) marks_[k] = 0;
    if (count_ == 0) return;
    Cut();
    size_t start = 0;
    int depth = 0;
    for (size_t t = 0; t < size_; ++t) {
      const Token& token = tokens_[t];
      if (token.kind == Kind::kOpen) ++depth;
      if (token.kind == Kind::kClose && depth > 0) --depth;
      if (depth > 0) continue;
      const bool colon = token.kind == Kind::kColon;
      const bool then_else =
          token.kind == Kind::kWord && (Is(Text(t), "THEN") || Is(Text(t), "ELSE"));
      if (!colon && !then_else) continue;
      Statement(start, t);
      start = t + 1;
    }
    Statement(start, size_);
  }

 private:
  // The tokens of the line: its words, and between them the signs the
  // rules look at; strings and numbers are one kOther each, blanks none.
  void Cut() {
    size_t at = 0;
    for (size_t k = 0; k < count_; ++k) {
      Between(at, spans_[k].start);
      Push(Kind::kWord, static_cast<uint8_t>(k));
      at = spans_[k].end;
    }
    // After the last word up to a comment; after REM or DATA nothing of
    // the line was examined.
    const std::string_view last = texts_[count_ - 1];
    if (!Is(last, "REM") && !Is(last, "DATA")) Between(at, line_.size());
  }

  void Between(size_t from, size_t to) {
    for (size_t p = from; p < to; ++p) {
      const char c = line_[p];
      switch (c) {
        case ' ':
        case '\t':
          break;
        case '=': Push(Kind::kEquals); break;
        case ':': Push(Kind::kColon); break;
        case ',': Push(Kind::kComma); break;
        case ';': Push(Kind::kSemicolon); break;
        case '(': Push(Kind::kOpen); break;
        case ')': Push(Kind::kClose); break;
        case '#': Push(Kind::kHash); break;
        case '\'':
          return;  // a comment: no word follows
        case '"': {
          const size_t close = line_.find('"', p + 1);
          p = close == std::string_view::npos || close >= to ? to : close;
          Push(Kind::kOther);
          break;
        }
        default: Push(Kind::kOther); break;
      }
    }
  }

  void Push(Kind kind, uint8_t word = 0) {
    if (size_ < tokens_.size()) tokens_[size_++] = Token{kind, word};
  }

  bool IsWord(size_t t, size_t end) const { return t < end && tokens_[t].kind == Kind::kWord; }
  bool IsKind(size_t t, size_t end, Kind kind) const { return t < end && tokens_[t].kind == kind; }
  std::string_view Text(size_t t) const { return texts_[tokens_[t].word]; }
  void Mark(size_t t, Use use) { marks_[tokens_[t].word] = static_cast<uint8_t>(use); }
  // The token after the parenthesised group that starts at t.
  size_t AfterGroup(size_t t, size_t end) const {
    int depth = 0;
    for (; t < end; ++t) {
      if (tokens_[t].kind == Kind::kOpen) ++depth;
      if (tokens_[t].kind == Kind::kClose && --depth == 0) return t + 1;
    }
    return end;
  }

  // The statement of tokens s to end.
  void Statement(size_t s, size_t end) {
    while (s < end && tokens_[s].kind == Kind::kOther) ++s;  // a line number
    if (!IsWord(s, end)) return;
    const std::string_view first = Text(s);
    // A label: the line's first token, a colon straight after it.
    if (s == 0 && end < size_ && tokens_[end].kind == Kind::kColon && end == 1 &&
        spans_[tokens_[s].word].end < line_.size() && line_[spans_[tokens_[s].word].end] == ':') {
      Mark(s, Use::kDefined);
      return;
    }
    if (Is(first, "LET")) {
      if (IsWord(s + 1, end)) Assignment(s + 1, end);
    } else if (Is(first, "DIM") || Is(first, "REDIM") || Is(first, "GLOBAL") || Is(first, "LOCAL") ||
               Is(first, "STATIC") || Is(first, "SHARED") || Is(first, "COMMON") ||
               (dialect_ && (Is(first, "REGISTER") || Is(first, "INSTANCE") || Is(first, "THREADED")))) {
      Names(s + 1, end, 0);
    } else if (Is(first, "SUB") || Is(first, "FUNCTION")) {
      if (!IsKind(s + 1, end, Kind::kEquals)) Header(s + 1, end, Use::kDefined);
    } else if (dialect_ && Is(first, "CALLBACK")) {
      if (IsWord(s + 1, end) && Is(Text(s + 1), "FUNCTION")) Header(s + 2, end, Use::kDefined);
    } else if (Is(first, "DEF")) {
      if (IsWord(s + 1, end) && Is(Text(s + 1), "FN")) {
        Header(s + 2, end, Use::kDefined);
      } else if (IsWord(s + 1, end) && UpperCaseIs(Text(s + 1).substr(0, 2), "FN")) {
        Header(s + 1, end, Use::kDefined);
      }
    } else if (dialect_ && (Is(first, "MACRO") || Is(first, "METHOD") || Is(first, "TYPE") || Is(first, "UNION") ||
                            Is(first, "CLASS") || Is(first, "INTERFACE"))) {
      Header(s + 1, end, Use::kDeclared);
    } else if (dialect_ && Is(first, "PROPERTY")) {
      size_t t = s + 1;
      if (IsWord(t, end) && (Is(Text(t), "GET") || Is(Text(t), "SET"))) ++t;
      Header(t, end, Use::kDeclared);
    } else if (Is(first, "DECLARE")) {
      size_t t = s + 1;
      if (dialect_ && IsWord(t, end) && Is(Text(t), "CALLBACK")) ++t;
      if (IsWord(t, end) && (Is(Text(t), "SUB") || Is(Text(t), "FUNCTION")) && IsWord(t + 1, end)) {
        Mark(t + 1, Use::kDeclared);
      }
    } else if (Is(first, "FOR")) {
      if (IsWord(s + 1, end)) Mark(s + 1, Use::kAssigned);
    } else if (Is(first, "INPUT") || Is(first, "READ")) {
      Targets(s + 1, end, kMostTokens);
    } else if (Is(first, "LINE")) {
      if (IsWord(s + 1, end) && Is(Text(s + 1), "INPUT")) Targets(s + 2, end, kMostTokens);
    } else if (Is(first, "INCR") || Is(first, "DECR")) {
      Targets(s + 1, end, 1);
    } else if (Is(first, "SWAP")) {
      Targets(s + 1, end, 2);
    } else if (Is(first, "MID$") && IsKind(s + 1, end, Kind::kOpen)) {
      if (IsWord(s + 2, end) && IsKind(AfterGroup(s + 1, end), end, Kind::kEquals)) Mark(s + 2, Use::kAssigned);
    } else {
      Assignment(s, end);
    }
  }

  // The word at t, before "=" or before a parenthesised group and "=".
  void Assignment(size_t t, size_t end) {
    size_t next = t + 1;
    if (IsKind(next, end, Kind::kOpen)) next = AfterGroup(next, end);
    if (!IsKind(next, end, Kind::kEquals)) return;
    Mark(t, Text(t).starts_with('%') ? Use::kDeclared : Use::kAssigned);
  }

  // A list of names from t: items between commas at `depth` (0 for a
  // declaration list, 1 for parameters); in each, the words before its AS
  // and outside its own parentheses are declared. Returns where it ended:
  // at `end`, or at the closing parenthesis of a parameter list.
  size_t Names(size_t t, size_t end, int depth) {
    int level = depth;
    bool typed = false;  // the item's AS has been passed
    for (; t < end; ++t) {
      const Token& token = tokens_[t];
      switch (token.kind) {
        case Kind::kOpen: ++level; break;
        case Kind::kClose:
          if (--level < depth) return t + 1;
          break;
        case Kind::kComma:
          if (level == depth) typed = false;
          break;
        case Kind::kEquals:
          if (level == depth) typed = true;  // a value: no more names in the item
          break;
        case Kind::kWord:
          if (level != depth || typed) break;
          if (Is(Text(t), "AS")) {
            typed = true;
          } else {
            Mark(t, Use::kDeclared);
          }
          break;
        default: break;
      }
    }
    return end;
  }

  // A header's name at t and its parameters in the parentheses straight
  // after it.
  void Header(size_t t, size_t end, Use use) {
    if (!IsWord(t, end)) return;
    Mark(t, use);
    if (IsKind(t + 1, end, Kind::kOpen)) Names(t + 2, end, 1);
  }

  // The targets of INPUT, READ, INCR, DECR and SWAP: the first word of
  // each of the first `items` items, outside parentheses; an item that
  // starts with "#" is a file number.
  void Targets(size_t t, size_t end, size_t items) {
    size_t item = 0;
    bool taken = false;  // the item has had its word, or is a file number
    int level = 0;
    for (; t < end && item < items; ++t) {
      const Token& token = tokens_[t];
      switch (token.kind) {
        case Kind::kOpen: ++level; break;
        case Kind::kClose:
          if (level > 0) --level;
          break;
        case Kind::kComma:
        case Kind::kSemicolon:
          if (level == 0) {
            ++item;
            taken = false;
          }
          break;
        case Kind::kHash:
          if (level == 0 && !taken) taken = true;
          break;
        case Kind::kWord:
          if (level == 0 && !taken) {
            Mark(t, Use::kAssigned);
            taken = true;
          }
          break;
        default: break;
      }
    }
  }

  const std::string_view line_;
  const WordSpan* const spans_;
  const std::string_view* const texts_;
  const size_t count_;
  const bool dialect_;
  uint8_t* const marks_;
  std::array<Token, kMostTokens> tokens_;
  size_t size_ = 0;
};

}  // namespace

void DecideMarks(std::string_view line, const WordSpan* spans, const std::string_view* texts, size_t count,
                 bool dialect, uint8_t* marks) {
  LineMarks(line, spans, texts, count, dialect, marks).Decide();
}

}  // namespace tarnwick
