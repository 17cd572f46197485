#pragma once

#include <span>
#include <string_view>

#include "state/run_state.h"

namespace tarnwick {

// One group of the reserved-word list: every entry begins with `first`
// ("$", or a letter "A" to "Z"); the entries stand in list order.
struct ReservedWordGroup {
  char first;
  std::span<const std::string_view> entries;
};

// The 335 reserved words in their 27 groups: "$" first, then "A" to "Z".
std::span<const ReservedWordGroup> ReservedWordList();

bool IsReservedWord(std::string_view word);
void FilterReservedWords(RunState& rs);

}  // namespace tarnwick
