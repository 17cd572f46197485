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

using declared_detail::kNameByte;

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
  Statement(const std::vector<Token>& tokens, size_t begin, size_t end, std::vector<std::string_view>& names,
            bool& in_block)
      : t_(tokens), at_(begin), end_(end), names_(names), in_block_(in_block) {}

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
    if (Is(first, "END") && More(2) && IsAny(t_[at_ + 1], {"TYPE", "UNION", "CLASS", "INTERFACE"})) {
      in_block_ = false;
      return;
    }
    if (first.word && in_block_) Member();
  }

 private:
  bool More(size_t n) const { return at_ + n <= end_; }
  void Declare(const Token& t) { names_.push_back(t.text); }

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
    if (IsAny(t_[at_ - 1], {"TYPE", "UNION", "CLASS", "INTERFACE"})) in_block_ = true;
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
  std::vector<std::string_view>& names_;
  bool& in_block_;  // between TYPE, UNION, CLASS or INTERFACE and its END
};

}  // namespace

void DeclaredNameReader::ReadWhole(std::string_view line, std::vector<std::string_view>& names) {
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
      if (begin < i && tokens[begin].text != "#") Statement(tokens, begin, i, names, in_block_).Read();
      begin = i + 1;
    }
  }
}

}  // namespace tarnwick
