#include "words/declared_names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/text.h"

namespace tarnwick {
namespace {

using Token = DeclaredNameReader::Token;

// The bytes of a name: those the scanner keeps in a word in the dialect of
// the Windows compilers, but for the "#" that starts a metastatement.
constexpr std::array<bool, 256> MakeNameBytes() {
  std::array<bool, 256> table{};
  table.fill(true);
  for (unsigned char c : std::string_view(" \t\r=><*/-+\\,;:()'\"")) table[c] = false;
  return table;
}

constexpr std::array<bool, 256> kNameByte = MakeNameBytes();

// The tokens of one line's code: words, and every other character but
// blanks and tabs as a token of its own (a string literal as its quote
// alone); the comment cut off.
// Whether the rest of the line from `at` is blanks, tabs and a comment.
bool OnlyCommentFrom(std::string_view line, size_t at) {
  const size_t p = line.find_first_not_of(" \t", at);
  return p == std::string_view::npos || line[p] == '\'';
}

// The tokens of one line's code into `tokens`: words, and every other
// character but blanks and tabs as a token of its own (a string literal as
// its quote alone); the comment cut off. A row of underscores standing in
// no word, with a blank, a tab, the line's end or a comment after it, is
// no token, as it is no word to the scanner; returns whether one ends the
// line's code (the line continues on the next).
bool Tokens(std::string_view line, std::vector<DeclaredNameReader::Token>& tokens) {
  tokens.clear();
  bool continued = false;
  size_t p = 0;
  while (p < line.size()) {
    const auto c = static_cast<unsigned char>(line[p]);
    if (c == ' ' || c == '\t') {
      ++p;
    } else if (c == '"') {
      // A literal is one token of punctuation, its text left out.
      tokens.push_back({line.substr(p, 1), false});
      const size_t close = line.find('"', p + 1);
      if (close == std::string_view::npos) break;
      p = close + 1;
    } else if (c == '\'') {
      break;
    } else if (kNameByte[c] && c != '#') {
      const size_t start = p;
      while (p < line.size() && kNameByte[static_cast<unsigned char>(line[p])]) ++p;
      const std::string_view word = line.substr(start, p - start);
      if (word.find_first_not_of('_') == std::string_view::npos &&
          (p == line.size() || line[p] == ' ' || line[p] == '\t' || line[p] == '\'')) {
        continued = OnlyCommentFrom(line, p);
        continue;
      }
      continued = false;
      if (UpperCaseIs(word, "REM")) break;
      tokens.push_back({word, true});
    } else {
      continued = false;
      tokens.push_back({line.substr(p, 1), false});
      ++p;
    }
  }
  return continued;
}

bool Is(const Token& t, std::string_view upper) { return t.word && UpperCaseIs(t.text, upper); }

bool IsAny(const Token& t, std::initializer_list<std::string_view> uppers) {
  if (!t.word) return false;
  for (std::string_view u : uppers) {
    if (UpperCaseIs(t.text, u)) return true;
  }
  return false;
}

class Statement {
 public:
  Statement(const std::vector<Token>& tokens, size_t begin, size_t end, std::vector<std::string>& names)
      : t_(tokens), at_(begin), end_(end), names_(names) {}

  void Read() {
    if (at_ >= end_) return;
    while (More(1) && IsAny(t_[at_], {"DECLARE", "CALLBACK", "THREAD", "OVERRIDE"})) ++at_;
    if (More(1) && Is(t_[at_], "CLASS") && More(2) && IsAny(t_[at_ + 1], {"METHOD", "PROPERTY"})) ++at_;
    if (!More(1)) return;
    const Token& first = t_[at_];
    if (IsAny(first, {"SUB", "FUNCTION", "FASTPROC", "METHOD", "PROPERTY", "MACRO", "TYPE", "UNION", "ENUM",
                      "CLASS", "INTERFACE"})) {
      return Procedure();
    }
    if (IsAny(first, {"DIM", "REDIM", "LOCAL", "GLOBAL", "STATIC", "REGISTER", "INSTANCE", "THREADED"})) {
      return Variables();
    }
    if (first.word) Member();
  }

 private:
  bool More(size_t n) const { return at_ + n <= end_; }
  void Declare(const Token& t) { names_.push_back(UpperCase(t.text)); }

  void Procedure() {
    const bool macro = Is(t_[at_], "MACRO");
    const bool property = Is(t_[at_], "PROPERTY");
    const bool type = Is(t_[at_], "TYPE");
    ++at_;
    if (!More(1)) return;
    if (macro && Is(t_[at_], "FUNCTION")) ++at_;
    if (property && More(1) && IsAny(t_[at_], {"GET", "SET"})) ++at_;
    if (!More(1) || !t_[at_].word) return;  // "FUNCTION = x", "END FUNCTION" has nothing here
    if (type && Is(t_[at_], "SET")) return;
    Declare(t_[at_++]);
    if (!More(1) || t_[at_].text != "(") return;
    // The parameters: the first word of each, after its passing words.
    ++at_;
    int depth = 0;
    bool item_start = true;
    for (; at_ < end_; ++at_) {
      const Token& t = t_[at_];
      if (t.text == "(") {
        ++depth;
      } else if (t.text == ")") {
        if (depth-- == 0) return;
      } else if (depth == 0 && t.text == ",") {
        item_start = true;
      } else if (item_start && t.word && !IsAny(t, {"BYVAL", "BYREF", "OPTIONAL", "OPT"})) {
        Declare(t);
        item_start = false;
      }
    }
  }

  void Variables() {
    const bool redim = Is(t_[at_], "REDIM");
    ++at_;
    if (redim && More(1) && Is(t_[at_], "PRESERVE")) ++at_;
    int depth = 0;
    bool item_start = true;
    for (; at_ < end_; ++at_) {
      const Token& t = t_[at_];
      if (t.text == "(") {
        ++depth;
      } else if (t.text == ")") {
        if (depth > 0) --depth;
      } else if (depth == 0 && t.text == ",") {
        item_start = true;
      } else if (item_start) {
        if (t.word) Declare(t);
        item_start = false;
      }
    }
  }

  void Member() {
    size_t next = at_ + 1;
    if (next < end_ && t_[next].text == "(") {
      int depth = 0;
      for (; next < end_; ++next) {
        if (t_[next].text == "(") ++depth;
        if (t_[next].text == ")" && --depth == 0) break;
      }
      ++next;
    }
    if (next < end_ && Is(t_[next], "AS")) Declare(t_[at_]);
  }

  const std::vector<Token>& t_;
  size_t at_;
  const size_t end_;
  std::vector<std::string>& names_;
};

// The words that can start a declaration: a statement that starts with
// none of them and whose first word is not followed by AS or "(" declares
// nothing.
constexpr std::string_view kOpeners[] = {
    "CALLBACK", "CLASS",    "DECLARE", "DIM",      "ENUM",   "FASTPROC", "FUNCTION", "GLOBAL",
    "INSTANCE", "INTERFACE", "LOCAL",  "MACRO",    "METHOD", "OVERRIDE", "PROPERTY", "REDIM",
    "REGISTER", "STATIC",   "SUB",     "THREAD",   "THREADED", "TYPE",   "UNION",
};

bool IsNameByte(char c) { return kNameByte[static_cast<unsigned char>(c)]; }

// The openers by length and first letter: a word that is none of these
// pairs is passed over with one test.
constexpr std::array<uint64_t, 16> MakeOpenerStarts() {
  std::array<uint64_t, 16> starts{};
  for (std::string_view opener : kOpeners) starts[opener.size()] |= uint64_t{1} << (opener[0] - 'A');
  return starts;
}

constexpr std::array<uint64_t, 16> kOpenerStarts = MakeOpenerStarts();

// A word as the scanner cut it, without the "()" it put after a word
// written directly before "(".
std::string_view Bare(std::string_view word) {
  return word.size() > 2 && word.ends_with("()") ? word.substr(0, word.size() - 2) : word;
}

bool IsOpener(std::string_view scanned) {
  const std::string_view word = Bare(scanned);
  if (word.empty() || word.size() >= kOpenerStarts.size()) return false;
  const unsigned letter = (static_cast<unsigned char>(word[0]) | 0x20) - 'a';
  if (letter >= 26 || ((kOpenerStarts[word.size()] >> letter) & 1) == 0) return false;
  for (std::string_view opener : kOpeners) {
    if (UpperCaseIs(word, opener)) return true;
  }
  return false;
}

bool IsAs(std::string_view scanned) {
  const std::string_view word = Bare(scanned);
  return word.size() == 2 && (word[0] | 0x20) == 'a' && (word[1] | 0x20) == 's';
}

// Whether the line ends in the continuation: its last byte but blanks is
// an underscore that ends a row of them standing in no word. (One before
// a comment is found only when the line is read whole.)
bool EndsInContinuation(std::string_view line) {
  size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  if (end == 0 || line[end - 1] != '_') return false;
  while (end > 0 && line[end - 1] == '_') --end;
  return end == 0 || !IsNameByte(line[end - 1]);
}


}  // namespace

void DeclaredNameReader::Read(std::string_view line, const LineStart& start, std::vector<std::string>& names) {
  // Most lines are passed over here: one statement, which does not go on
  // from the line before, starts with no word that opens a declaration,
  // and has no AS among its first words (a member: "Cells(10) AS BYTE").
  if (!continued_ && !IsOpener(start.words[0]) && !IsAs(start.words[1]) && !IsAs(start.words[2]) &&
      !IsAs(start.words[3]) && line.find(':') == std::string_view::npos) {
    continued_ = EndsInContinuation(line);
    return;
  }
  const bool continues = continued_;
  continued_ = Tokens(line, tokens_);
  const std::vector<Token>& tokens = tokens_;
  size_t begin = 0;
  // A line that goes on with the line before starts inside its statement.
  if (continues) {
    while (begin < tokens.size() && tokens[begin].text != ":") ++begin;
    ++begin;
  }
  for (size_t i = 0; i <= tokens.size(); ++i) {
    if (i == tokens.size() || tokens[i].text == ":") {
      // A "#" metastatement declares nothing.
      if (begin < i && tokens[begin].text != "#") Statement(tokens, begin, i, names).Read();
      begin = i + 1;
    }
  }
}

}  // namespace tarnwick
