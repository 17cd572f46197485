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
  return UpperCaseIs(WithoutParentheses(text), keyword);
}

// The rule a statement's first word starts; kPlain for every word that
// starts none of the table's rows but an assignment's.
enum class Rule : uint8_t {
  kPlain, kLet, kNames, kDialectNames, kHeader, kCallback, kDef, kDialectHeader, kProperty, kDeclare,
  kFor, kInput, kLine, kIncrement, kSwap, kMid,
  // Not rows of the table, but first words the quick look of a line leaves
  // to the whole rules: IF and ELSE, whose statements THEN and ELSE end,
  // and REM and DATA, after which the line is not examined.
  kSplit, kRest
};

struct Keyword {
  std::string_view text;
  Rule rule;
};

// The table's keywords, by their length (3 to 9): a statement's first word
// is compared only with the few of its own length, as the usual one is a
// name and none of them.
constexpr Keyword kLength2[] = {{"IF", Rule::kSplit}};
constexpr Keyword kLength3[] = {{"LET", Rule::kLet}, {"DIM", Rule::kNames}, {"FOR", Rule::kFor},
                                {"SUB", Rule::kHeader}, {"DEF", Rule::kDef}, {"REM", Rule::kRest}};
constexpr Keyword kLength4[] = {{"READ", Rule::kInput}, {"LINE", Rule::kLine},  {"INCR", Rule::kIncrement},
                                {"DECR", Rule::kIncrement}, {"SWAP", Rule::kSwap}, {"MID$", Rule::kMid},
                                {"TYPE", Rule::kDialectHeader}, {"ELSE", Rule::kSplit}, {"THEN", Rule::kSplit},
                                {"DATA", Rule::kRest}};
constexpr Keyword kLength5[] = {{"REDIM", Rule::kNames}, {"LOCAL", Rule::kNames}, {"INPUT", Rule::kInput},
                                {"MACRO", Rule::kDialectHeader}, {"UNION", Rule::kDialectHeader},
                                {"CLASS", Rule::kDialectHeader}};
constexpr Keyword kLength6[] = {{"GLOBAL", Rule::kNames}, {"STATIC", Rule::kNames}, {"SHARED", Rule::kNames},
                                {"COMMON", Rule::kNames}, {"METHOD", Rule::kDialectHeader}};
constexpr Keyword kLength7[] = {{"DECLARE", Rule::kDeclare}};
constexpr Keyword kLength8[] = {{"FUNCTION", Rule::kHeader},       {"CALLBACK", Rule::kCallback},
                                {"PROPERTY", Rule::kProperty},     {"REGISTER", Rule::kDialectNames},
                                {"INSTANCE", Rule::kDialectNames}, {"THREADED", Rule::kDialectNames}};
constexpr Keyword kLength9[] = {{"INTERFACE", Rule::kDialectHeader}};

template <size_t kCount>
Rule Find(std::string_view text, const Keyword (&keywords)[kCount]) {
  // The first letters first: most names differ there from every keyword.
  const unsigned char first = UpperCaseByte(static_cast<unsigned char>(text[0]));
  for (const Keyword& k : keywords) {
    if (static_cast<unsigned char>(k.text[0]) == first && UpperCaseIs(text, k.text)) return k.rule;
  }
  return Rule::kPlain;
}

Rule RuleOf(std::string_view text) {
  text = WithoutParentheses(text);
  switch (text.size()) {
    case 2: return Find(text, kLength2);
    case 3: return Find(text, kLength3);
    case 4: return Find(text, kLength4);
    case 5: return Find(text, kLength5);
    case 6: return Find(text, kLength6);
    case 7: return Find(text, kLength7);
    case 8: return Find(text, kLength8);
    case 9: return Find(text, kLength9);
    default: return Rule::kPlain;
  }
}

// THEN and ELSE, which end a statement and start the next.
bool EndsStatement(std::string_view text) {
  return text.size() == 4 && (UpperCaseIs(text, "THEN") || UpperCaseIs(text, "ELSE"));
}

class LineMarks {
 public:
  LineMarks(std::string_view line, const WordSpan* spans, const WordText* texts, size_t count, bool dialect,
            uint8_t* marks)
      : line_(line), spans_(spans), texts_(texts), count_(count), dialect_(dialect), marks_(marks) {}

  void Decide() {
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
      const bool then_else = token.kind == Kind::kWord && EndsStatement(Text(t));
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
    const std::string_view last = texts_[count_ - 1].view();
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
  std::string_view Text(size_t t) const { return texts_[tokens_[t].word].view(); }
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
    switch (RuleOf(first)) {
      case Rule::kLet:
        if (IsWord(s + 1, end)) Assignment(s + 1, end);
        return;
      case Rule::kDialectNames:
        if (!dialect_) return Assignment(s, end);
        [[fallthrough]];
      case Rule::kNames:
        Names(s + 1, end, 0);
        return;
      case Rule::kHeader:
        if (!IsKind(s + 1, end, Kind::kEquals)) Header(s + 1, end, Use::kDefined);
        return;
      case Rule::kCallback:
        if (!dialect_) return Assignment(s, end);
        if (IsWord(s + 1, end) && Is(Text(s + 1), "FUNCTION")) Header(s + 2, end, Use::kDefined);
        return;
      case Rule::kDef:
        if (IsWord(s + 1, end) && Is(Text(s + 1), "FN")) {
          Header(s + 2, end, Use::kDefined);
        } else if (IsWord(s + 1, end) && UpperCaseIs(Text(s + 1).substr(0, 2), "FN")) {
          Header(s + 1, end, Use::kDefined);
        }
        return;
      case Rule::kDialectHeader:
        if (!dialect_) return Assignment(s, end);
        Header(s + 1, end, Use::kDeclared);
        return;
      case Rule::kProperty: {
        if (!dialect_) return Assignment(s, end);
        size_t t = s + 1;
        if (IsWord(t, end) && (Is(Text(t), "GET") || Is(Text(t), "SET"))) ++t;
        Header(t, end, Use::kDeclared);
        return;
      }
      case Rule::kDeclare: {
        size_t t = s + 1;
        if (dialect_ && IsWord(t, end) && Is(Text(t), "CALLBACK")) ++t;
        if (IsWord(t, end) && (Is(Text(t), "SUB") || Is(Text(t), "FUNCTION")) && IsWord(t + 1, end)) {
          Mark(t + 1, Use::kDeclared);
        }
        return;
      }
      case Rule::kFor:
        if (IsWord(s + 1, end)) Mark(s + 1, Use::kAssigned);
        return;
      case Rule::kInput:
        Targets(s + 1, end, kMostTokens);
        return;
      case Rule::kLine:
        if (IsWord(s + 1, end) && Is(Text(s + 1), "INPUT")) Targets(s + 2, end, kMostTokens);
        return;
      case Rule::kIncrement:
        Targets(s + 1, end, 1);
        return;
      case Rule::kSwap:
        Targets(s + 1, end, 2);
        return;
      case Rule::kMid:
        if (!IsKind(s + 1, end, Kind::kOpen)) return Assignment(s, end);
        if (IsWord(s + 2, end) && IsKind(AfterGroup(s + 1, end), end, Kind::kEquals)) Mark(s + 2, Use::kAssigned);
        return;
      case Rule::kSplit:
      case Rule::kRest:
        return;
      case Rule::kPlain:
        Assignment(s, end);
        return;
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
  const WordText* const texts_;
  const size_t count_;
  const bool dialect_;
  uint8_t* const marks_;
  std::array<Token, kMostTokens> tokens_;
  size_t size_ = 0;
};

template <class Splits>
int QuickMarkOf(std::string_view line, WordSpan span, std::string_view first, Splits splits);

}  // namespace

// The quick look at a line of one statement whose first word starts no row
// of the table, the usual line: only an assignment can mark it, and only
// its first word. kWholeRules when the line needs the whole rules: a ":" in
// it, a keyword of the table (or IF, ELSE, REM, DATA) first, anything but
// blanks and a line number before the first word, or (`splits`) a THEN or
// ELSE among its words.
int QuickMarkOf(std::string_view line, WordSpan span, std::string_view first, bool splits) {
  if (splits) return kWholeRules;
  return QuickMarkOf(line, span, first, [] { return false; });
}

bool SplitsStatements(std::string_view word) { return EndsStatement(word); }

namespace {

template <class Splits>
int QuickMarkOf(std::string_view line, WordSpan span, std::string_view first, Splits splits) {
  const size_t start = span.start;
  for (size_t p = 0; p < start; ++p) {
    const char c = line[p];
    if (c != ' ' && c != '\t' && c != '.' && (c < '0' || c > '9')) return kWholeRules;
  }
  if (line.find(':') != std::string_view::npos) return kWholeRules;
  if (RuleOf(first) != Rule::kPlain) return kWholeRules;
  if (splits()) return kWholeRules;
  // The word, then blanks, then "=", or a parenthesised group (its strings
  // passed over) and "=".
  size_t p = span.end;
  const size_t size = line.size();
  const auto blanks = [&] {
    while (p < size && (line[p] == ' ' || line[p] == '\t')) ++p;
  };
  blanks();
  if (p < size && line[p] == '(') {
    int depth = 0;
    for (; p < size; ++p) {
      const char c = line[p];
      if (c == '"') {
        const size_t close = line.find('"', p + 1);
        if (close == std::string_view::npos) return 0;
        p = close;
      } else if (c == '\'') {
        return 0;  // a comment: no "=" follows
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        ++p;
        break;
      }
    }
    blanks();
  }
  if (p < size && line[p] == '=') {
    return static_cast<int>(first.starts_with('%') ? Use::kDeclared : Use::kAssigned);
  }
  return 0;
}

}  // namespace

void DecideMarksByTokens(std::string_view line, const WordSpan* spans, const WordText* texts, size_t count,
                         bool dialect, uint8_t* marks) {
  LineMarks(line, spans, texts, count, dialect, marks).Decide();
}

void DecideMarks(std::string_view line, const WordSpan* spans, const WordText* texts, size_t count,
                 bool dialect, uint8_t* marks) {
  if (count == 0) return;
  const auto splits = [&] {
    for (size_t k = 1; k < count; ++k) {
      if (EndsStatement(texts[k].view())) return true;
    }
    return false;
  };
  if (const int quick = QuickMarkOf(line, spans[0], texts[0].view(), splits); quick != kWholeRules) {
    marks[0] = static_cast<uint8_t>(quick);
    return;
  }
  LineMarks(line, spans, texts, count, dialect, marks).Decide();
}

}  // namespace tarnwick
