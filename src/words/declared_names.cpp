#include "words/declared_names.h"

#include <array>
#include <cstddef>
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
// blanks and tabs as a token of its own; string literals left out, the
// comment cut off.
void Tokens(std::string_view line, std::vector<DeclaredNameReader::Token>& tokens) {
  tokens.clear();
  size_t p = 0;
  while (p < line.size()) {
    const auto c = static_cast<unsigned char>(line[p]);
    if (c == ' ' || c == '\t') {
      ++p;
    } else if (c == '"') {
      const size_t close = line.find('"', p + 1);
      if (close == std::string_view::npos) break;
      p = close + 1;
    } else if (c == '\'') {
      break;
    } else if (kNameByte[c] && c != '#') {
      const size_t start = p;
      while (p < line.size() && kNameByte[static_cast<unsigned char>(line[p])]) ++p;
      const std::string_view word = line.substr(start, p - start);
      if (UpperCaseIs(word, "REM")) break;
      tokens.push_back({word, true});
    } else {
      tokens.push_back({line.substr(p, 1), false});
      ++p;
    }
  }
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

// A word of underscores only, last on its line: the continuation.
bool Continuation(const Token& t) { return t.word && t.text.find_first_not_of('_') == std::string_view::npos; }

}  // namespace

void DeclaredNameReader::Read(std::string_view line, std::vector<std::string>& names) {
  Tokens(line, tokens_);
  const bool continues = continued_;
  continued_ = !tokens_.empty() && Continuation(tokens_.back());
  if (continued_) tokens_.pop_back();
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
