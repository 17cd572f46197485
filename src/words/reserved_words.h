#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/run_state.h"
#include "words/dialect.h"

namespace tarnwick {

// One group of the reserved-word list: every entry begins with `first`
// ("$", or a letter "A" to "Z"); the entries stand in list order.
struct ReservedWordGroup {
  char first;
  std::span<const std::string_view> entries;
};

// The 335 reserved words in their 27 groups: "$" first, then "A" to "Z".
std::span<const ReservedWordGroup> ReservedWordList();

// A group of the Windows compilers' own reserved words (the /d switch):
// what it holds, and its entries, upper case, each written without "()"
// and matching a word with or without one.
struct LaterWordGroup {
  std::string_view what;
  std::span<const std::string_view> entries;
};
std::span<const LaterWordGroup> LaterReservedWords();

// Whether the word is reserved: one of the 335 (in the dialect of the
// Windows compilers, or one of theirs).
bool IsReservedWord(std::string_view word, Dialect dialect = Dialect::kDos);

// The names of `declared` (as written, without "()") that are reserved in
// the Windows compilers' dialect, written either way, are added to
// `reserved` in upper case, and those not there before to `added` (when
// given); `declared` is emptied. A name the program declares is never
// reserved.
void NoteDeclaredReservedNames(std::vector<std::string_view>& declared, std::set<std::string, std::less<>>& reserved,
                               std::vector<std::string>* added = nullptr);

// The word without its "()" (if it has one), in upper case: the form in
// which declared names are kept.
std::string DeclaredKey(std::string_view word);
void FilterReservedWords(RunState& rs);

}  // namespace tarnwick
