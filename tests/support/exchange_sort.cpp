/*
 * Sorts the word slots in place by exchanging neighbours, with CompareUpperCase giving the order
 * and the status line redrawn after each pass. NonReservedCount must be set beforehand, as it
 * fixes how many entries, counted from 1, take part.
 */
#include "support/exchange_sort.h"

#include <string_view>
#include <utility>

#include "base/text.h"
#include "words/status_line.h"

namespace tarnwick::testing {

// Without making either upper-case form: the reference sort compares
// quadratically often.
int CompareUpperCase(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const int c = UpperCaseByte(static_cast<unsigned char>(a[i])) - UpperCaseByte(static_cast<unsigned char>(b[i]));
    if (c != 0) return c;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void ExchangeSort(RunState& rs) {
  rs.SortStart = rs.host.TimeOfDay();
  ShowStatusLine(rs, Pass::kSorting);
  rs.SortedCount = rs.NonReservedCount;
  const int n = rs.SortedCount;
  bool swapped = false;
  for (int k = n; k >= 1; --k) {
    for (int j = 1; j <= k - 1; ++j) {
      const auto a = static_cast<size_t>(j);
      // Equal keys stay put; exchanging them too would mark every pass as swapped and defeat the
      // early end.
      if (CompareUpperCase(rs.Words.Text(a), rs.Words.Text(a + 1)) > 0) {
        std::swap(rs.Words.Slots()[a], rs.Words.Slots()[a + 1]);
        swapped = true;
      }
    }
    rs.SortPassNumber = static_cast<int16_t>(k);
    UpdateStatusLine(rs, Pass::kSorting);
    if (!swapped) {
      // The loop's own decrement then makes k 0, which ends the sort.
      k = 1;
      rs.SortPassNumber = static_cast<int16_t>(k);
      UpdateStatusLine(rs, Pass::kSorting);
    }
    swapped = false;
  }
  rs.SortEnd = rs.host.TimeOfDay();
}

}  // namespace tarnwick::testing
