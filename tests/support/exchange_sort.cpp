#include "support/exchange_sort.h"

#include <utility>

#include "run/text.h"
#include "words/status_line.h"

namespace tarnwick::testing {

void ExchangeSort(RunState& rs) {
  rs.SortStart = rs.host.TimeOfDay();
  ShowStatusLine(rs, Pass::kSorting);
  rs.SortedCount = rs.NonReservedCount;
  const int n = rs.SortedCount;
  bool swapped = false;
  for (int k = n; k >= 1; --k) {
    for (int j = 1; j <= k - 1; ++j) {
      const auto a = static_cast<size_t>(j);
      if (CompareText(UpperCase(rs.Words.Text(a)), UpperCase(rs.Words.Text(a + 1))) > 0) {
        std::swap(rs.Words.Slots()[a], rs.Words.Slots()[a + 1]);
        swapped = true;
      }
    }
    rs.SortPassNumber = static_cast<int16_t>(k);
    UpdateStatusLine(rs, Pass::kSorting);
    if (!swapped) {
      k = 1;
      rs.SortPassNumber = static_cast<int16_t>(k);
      UpdateStatusLine(rs, Pass::kSorting);
    }
    swapped = false;
  }
  rs.SortEnd = rs.host.TimeOfDay();
}

}  // namespace tarnwick::testing
