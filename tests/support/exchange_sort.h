// The sort as the rules describe it, step by step: an exchange sort of
// adjacent entries, passes k = n down to 1, an exchange whenever the
// upper-case key of entry j is greater than that of entry j + 1, the pass
// number shown after every pass, and after a pass without an exchange k set
// to 1 and shown once more. The reference the fast SortWords is checked
// against, in the tests and in the benchmark.
#pragma once

#include <string_view>

#include "state/run_state.h"

namespace tarnwick::testing {

void ExchangeSort(RunState& rs);

// The order of the sort: the two texts' upper-case forms compared byte by
// byte as unsigned values, a text that is the beginning of the other the
// smaller. Returns <0, 0 or >0.
int CompareUpperCase(std::string_view a, std::string_view b);

}  // namespace tarnwick::testing
