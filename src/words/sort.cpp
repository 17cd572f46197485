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
// The order itself comes from a stable radix sort on the first eight bytes
// of the upper-case keys, with only runs of equal first bytes compared any
// further, so equal keys keep their table order throughout.
#include "words/sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/text.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

// UpperCaseByte for every byte, looked up without a call per character.
const std::array<unsigned char, 256> kUpper = [] {
  std::array<unsigned char, 256> table{};
  for (size_t c = 0; c < table.size(); ++c) table[c] = UpperCaseByte(static_cast<unsigned char>(c));
  return table;
}();

// An entry of the sort: its 0-based position in the table before the sort
// (a table has at most 32,767 entries to sort). The sort moves only these;
// each entry's key prefix, its first eight upper-case bytes packed
// big-endian and zero-padded, stays in one array in table order and
// decides most comparisons, and the rest of a key is read from the table.
// Two bytes an entry to move and eight to look up, instead of a record of
// both moved about, keeps the arrays small: fewer fresh pages for the
// system to hand out.
using Entry = uint16_t;

class KeyOrder {
 public:
  KeyOrder(const WordTable& words, const std::vector<uint64_t>& prefixes) : words_(words), prefixes_(prefixes) {}

  uint64_t Prefix(Entry e) const { return prefixes_[e]; }
  size_t Length(Entry e) const { return Text(e).size(); }

  // Byte by byte as unsigned values, a key that begins the other first.
  int Compare(Entry a, Entry b) const {
    if (Prefix(a) != Prefix(b)) return Prefix(a) < Prefix(b) ? -1 : 1;
    // The first min(length, 8) bytes agree. Beyond the eighth, compare the
    // rest; otherwise the shorter key is the beginning of the longer one.
    const std::string_view x = Text(a);
    const std::string_view y = Text(b);
    const size_t common = std::min(x.size(), y.size());
    for (size_t i = 8; i < common; ++i) {
      const int c = kUpper[static_cast<unsigned char>(x[i])] - kUpper[static_cast<unsigned char>(y[i])];
      if (c != 0) return c;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
  }

 private:
  std::string_view Text(Entry e) const { return words_.Text(size_t{e} + 1); }

  const WordTable& words_;
  const std::vector<uint64_t>& prefixes_;
};

// The largest distance an entry moves towards the front, given the
// entries in their new order.
int32_t LargestMoveForward(const std::vector<Entry>& sorted) {
  int32_t largest = 0;
  for (size_t k = 0; k < sorted.size(); ++k) largest = std::max(largest, int32_t{sorted[k]} - static_cast<int32_t>(k));
  return largest;
}

// The entries in key order, equal keys in table order (below).
void SortByKey(std::vector<Entry>& entries, const KeyOrder& order);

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
      RaiseFailure(failure::kSubscriptOutOfRange);  // more entries than the table has slots
    }
    // The first eight bytes of every upper-case key.
    std::vector<uint64_t> prefixes(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      const std::string_view word = rs.Words.Text(static_cast<size_t>(i) + 1);
      uint64_t prefix = 0;
      for (size_t b = 0; b < word.size() && b < 8; ++b) {
        prefix |= static_cast<uint64_t>(kUpper[static_cast<unsigned char>(word[b])]) << (8 * (7 - b));
      }
      prefixes[static_cast<size_t>(i)] = prefix;
    }
    std::vector<Entry> sorted(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) sorted[static_cast<size_t>(i)] = static_cast<Entry>(i);
    SortByKey(sorted, KeyOrder(rs.Words, prefixes));

    // Passes n, n-1, ..., n-d+1 exchange something; pass n-d is the first
    // without an exchange and is followed by the 1 of the early stop.
    const int32_t exchanging = LargestMoveForward(sorted);
    for (int32_t pass = n; pass >= n - exchanging; --pass) ShowPass(rs, pass);
    ShowPass(rs, 1);

    // The entries' handles in their new order: slot k + 1 receives the
    // entry that stood at slot sorted[k] + 1. Every handle is read before
    // any slot is written; the prefixes, no longer needed, hold them
    // meanwhile (a handle is 8 bytes, as a prefix is).
    const std::span<WordTable::Slot> slots = rs.Words.Slots();
    for (size_t k = 0; k < sorted.size(); ++k) prefixes[k] = std::bit_cast<uint64_t>(slots[size_t{sorted[k]} + 1]);
    for (size_t k = 0; k < sorted.size(); ++k) slots[k + 1] = std::bit_cast<WordTable::Slot>(prefixes[k]);
  }

  rs.SortEnd = rs.host.TimeOfDay();
}

namespace {

// Puts the entries (given in table order) in key order, equal keys in
// table order. A stable radix sort on the 8-byte prefixes, least
// significant byte first, skipping the bytes that are the same in every
// entry, orders them by prefix with ties in table order; then each run of
// equal prefixes is ordered by the whole keys, stably. A run needs that
// only when its keys are not all the same: when one of them is longer than
// the prefix, or their lengths differ.
void SortByKey(std::vector<Entry>& entries, const KeyOrder& order) {
  const size_t n = entries.size();
  std::vector<std::array<uint32_t, 256>> counts(8);
  for (const Entry e : entries) {
    for (size_t byte = 0; byte < 8; ++byte) ++counts[byte][(order.Prefix(e) >> (8 * byte)) & 0xFF];
  }
  std::vector<Entry> spare;
  for (size_t byte = 0; byte < 8; ++byte) {
    std::array<uint32_t, 256>& count = counts[byte];
    const unsigned shift = static_cast<unsigned>(8 * byte);
    if (count[(order.Prefix(entries[0]) >> shift) & 0xFF] == n) continue;  // one value: nothing moves
    uint32_t start = 0;
    for (uint32_t& c : count) {
      const uint32_t here = c;
      c = start;
      start += here;
    }
    spare.resize(n);
    for (const Entry e : entries) spare[count[(order.Prefix(e) >> shift) & 0xFF]++] = e;
    entries.swap(spare);
  }
  for (size_t first = 0; first < n;) {
    size_t end = first + 1;
    const uint64_t prefix = order.Prefix(entries[first]);
    const size_t length = order.Length(entries[first]);
    bool same = length <= 8;
    while (end < n && order.Prefix(entries[end]) == prefix) {
      same = same && order.Length(entries[end]) == length;
      ++end;
    }
    if (end - first > 1 && !same) {
      std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first),
                       entries.begin() + static_cast<std::ptrdiff_t>(end),
                       [&order](Entry a, Entry b) { return order.Compare(a, b) < 0; });
    }
    first = end;
  }
}

}  // namespace

}  // namespace tarnwick
