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
#include "words/sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "run/text.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

// One entry's upper-case key: its first eight bytes packed big-endian
// (zero-padded) decide most comparisons with one integer test; the rest of
// the key is looked at only when those agree.
struct Keyed {
  uint64_t prefix;
  uint32_t offset;  // the key's bytes in the key buffer
  uint32_t length;
  int32_t entry;    // 0-based position in the table before the sort
};

class KeyOrder {
 public:
  explicit KeyOrder(const std::string& keys) : keys_(keys.data()) {}

  // Byte by byte as unsigned values, a key that begins the other first.
  int Compare(const Keyed& a, const Keyed& b) const {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    // The first min(length, 8) bytes agree. Beyond the eighth, compare the
    // rest; otherwise the shorter key is the beginning of the longer one.
    const uint32_t common = std::min(a.length, b.length);
    if (common > 8) {
      const int rest = std::memcmp(keys_ + a.offset + 8, keys_ + b.offset + 8, common - 8);
      if (rest != 0) return rest;
    }
    return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
  }

  // Equal keys keep their table order, so the order is that of a stable
  // sort (and of an exchange sort that never swaps equal keys).
  bool operator()(const Keyed& a, const Keyed& b) const {
    const int c = Compare(a, b);
    return c != 0 ? c < 0 : a.entry < b.entry;
  }

 private:
  const char* keys_;
};

// The largest distance an entry moves towards the front, given the
// entries in their new order.
int32_t LargestMoveForward(const std::vector<Keyed>& sorted) {
  int32_t largest = 0;
  for (size_t k = 0; k < sorted.size(); ++k) largest = std::max(largest, sorted[k].entry - static_cast<int32_t>(k));
  return largest;
}

// UpperCaseByte for every byte, looked up without a call per character.
const std::array<unsigned char, 256> kUpper = [] {
  std::array<unsigned char, 256> table{};
  for (size_t c = 0; c < table.size(); ++c) table[c] = UpperCaseByte(static_cast<unsigned char>(c));
  return table;
}();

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
    // One upper-case key per entry, all in one buffer.
    size_t total = 0;
    for (int32_t i = 1; i <= n; ++i) total += rs.Words.Text(static_cast<size_t>(i)).size();
    std::string keys(total, '\0');
    std::vector<Keyed> sorted(static_cast<size_t>(n));
    size_t offset = 0;
    for (int32_t i = 0; i < n; ++i) {
      const std::string_view word = rs.Words.Text(static_cast<size_t>(i) + 1);
      Keyed& keyed = sorted[static_cast<size_t>(i)];
      keyed.prefix = 0;
      for (size_t b = 0; b < word.size(); ++b) {
        const unsigned char upper = kUpper[static_cast<unsigned char>(word[b])];
        keys[offset + b] = static_cast<char>(upper);
        if (b < 8) keyed.prefix |= static_cast<uint64_t>(upper) << (8 * (7 - b));
      }
      keyed.offset = static_cast<uint32_t>(offset);
      keyed.length = static_cast<uint32_t>(word.size());
      keyed.entry = i;
      offset += word.size();
    }
    const KeyOrder order(keys);
    std::sort(sorted.begin(), sorted.end(), order);

    // Passes n, n-1, ..., n-d+1 exchange something; pass n-d is the first
    // without an exchange and is followed by the 1 of the early stop.
    const int32_t exchanging = LargestMoveForward(sorted);
    for (int32_t pass = n; pass >= n - exchanging; --pass) ShowPass(rs, pass);
    ShowPass(rs, 1);

    // The entries' handles in their new order: slot k + 1 receives the
    // entry that stood at slot sorted[k].entry + 1.
    const std::span<WordTable::Slot> slots = rs.Words.Slots();
    std::vector<WordTable::Slot> placed(sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k) placed[k] = slots[static_cast<size_t>(sorted[k].entry) + 1];
    std::copy(placed.begin(), placed.end(), slots.begin() + 1);
  }

  rs.SortEnd = rs.host.TimeOfDay();
}

}  // namespace tarnwick
