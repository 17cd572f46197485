// The sort as the rules describe it, step by step: an exchange sort of
// adjacent entries, passes k = n down to 1, an exchange whenever the
// upper-case key of entry j is greater than that of entry j + 1, the pass
// number shown after every pass, and after a pass without an exchange k set
// to 1 and shown once more. The reference the fast SortWords is checked
// against, in the tests and in the benchmark.
#pragma once

#include "run/run_state.h"

namespace tarnwick::testing {

void ExchangeSort(RunState& rs);

}  // namespace tarnwick::testing
