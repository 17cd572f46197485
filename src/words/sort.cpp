// The sort puts entries 1 to NonReservedCount in order of their upper-case
// keys (byte by byte, unsigned, a key that begins the other first), equal
// keys in table order. Its progress is shown as the passes of an exchange
// sort of adjacent entries that stops after the first pass without an
// exchange: pass numbers n, n-1, ... down to that pass, then 1 once more.
//
// The result and the numbers shown are those of such an exchange sort, but
// without its quadratic cost. The order is that of the keys with equal keys
// in table order, which is what an exchange sort that never swaps equal
// keys gives. The passes follow from one figure. In every pass each entry
// that still has a greater key somewhere before it moves one place towards
// the front, so the number of passes that exchange anything is the largest
// count G, over all entries, of entries before it with a strictly greater
// key. That largest G is also the largest distance any entry moves towards
// the front (its old position less its new one): an entry moves forward by
// G less the number S of smaller keys after it, and the entry with the
// largest G has S = 0 (a smaller key after it would have a larger G still).
//
// The order itself comes from words/key_order.h, whose only job is to find
// it fast.
#include "words/sort.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include "words/key_order.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

// The number of passes that exchange something: the largest distance an
// entry moves towards the front, from its old place to place k of `order`;
// 0 only when nothing moves.
int32_t LargestMoveForward(const SortEntry* order, size_t n) {
  int32_t largest = 0;
  for (size_t k = 0; k < n; ++k) largest = std::max(largest, int32_t{order[k]} - static_cast<int32_t>(k));
  return largest;
}

// Puts the entries in their new order: slot k + 1 receives the entry that
// stood at slot order[k] + 1. Every handle is read into `room` (a handle
// is 8 bytes, as a number of it is) before any slot is written.
void PermuteSlots(std::span<WordTable::Slot> slots, const SortEntry* order, size_t n, uint64_t* room) {
  static_assert(sizeof(WordTable::Slot) == sizeof(uint64_t));
  static_assert(std::is_trivially_copyable_v<WordTable::Slot>);
  for (size_t k = 0; k < n; ++k) room[k] = std::bit_cast<uint64_t>(slots[size_t{order[k]} + 1]);
  std::memcpy(static_cast<void*>(slots.data() + 1), room, n * sizeof(WordTable::Slot));
}

void ShowPass(RunState& rs, int32_t pass) {
  rs.SortPassNumber = static_cast<int16_t>(pass);
  UpdateStatusLine(rs, Pass::kSorting);
}

}  // namespace

void SortWords(RunState& rs) {
  rs.SortStart = rs.host.TimeOfDay();
  ShowStatusLine(rs, Pass::kSorting);
  rs.SortedCount = rs.NonReservedCount;
  const int32_t n = rs.SortedCount;

  if (n > 0) {
    if (static_cast<size_t>(n) >= rs.Words.size()) {
      RaiseFailure(failure::kSubscriptOutOfRange, place::kSortBeyondTable);  // more entries than the table has slots
    }
    const auto count = static_cast<size_t>(n);
    // Scratch of one number an entry: the key prefixes while the order is
    // found, then the handles while the slots are put in it.
    const auto room = std::make_unique_for_overwrite<uint64_t[]>(count);
    const auto entries = std::make_unique_for_overwrite<SortEntry[]>(2 * count);
    const SortEntry* const sorted = OrderByUpperCaseKey(rs.Words, count, room.get(), entries.get());
    const int32_t exchanging = LargestMoveForward(sorted, count);

    // Passes n, n-1, ..., n-d+1 exchange something; pass n-d is the first
    // without an exchange and is followed by the 1 of the early stop.
    for (int32_t pass = n; pass >= n - exchanging; --pass) ShowPass(rs, pass);
    ShowPass(rs, 1);

    if (exchanging > 0) PermuteSlots(rs.Words.Slots(), sorted, count, room.get());
  }

  rs.SortEnd = rs.host.TimeOfDay();
}

}  // namespace tarnwick
