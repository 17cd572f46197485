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
// of the upper-case keys, read as one number, of which only the bits that
// differ between keys are sorted on; only runs of equal first bytes are
// compared any further, and only when some key could differ beyond them,
// so equal keys keep their table order throughout.
#include "words/sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/byte_loads.h"
#include "base/text.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

// UpperCaseByte for every byte, looked up without a call per character.
const std::array<unsigned char, 256> kUpper = [] {
  std::array<unsigned char, 256> table{};
  for (size_t c = 0; c < table.size(); ++c) table[c] = UpperCaseByte(static_cast<unsigned char>(c));
  return table;
}();

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kHighBits = kEveryByte * 0x80;
constexpr size_t kPrefixBytes = 8;

// "a" to "z" to upper case in every byte, all of them below 128.
uint64_t UpperCaseAscii(uint64_t bytes) {
  const uint64_t from_a = bytes + kEveryByte * (0x80 - 'a');      // high bit set where the byte is "a" or above
  const uint64_t above_z = bytes + kEveryByte * (0x80 - 'z' - 1);  // high bit set where it is above "z"
  return bytes - ((from_a & ~above_z & kHighBits) >> 2);           // less 32 where both say a letter
}

// Byte i of the eight to bits 8(7 - i) to 8(7 - i) + 7.
uint64_t ReverseBytes(uint64_t bytes) {
  bytes = ((bytes & 0x00FF00FF00FF00FF) << 8) | ((bytes >> 8) & 0x00FF00FF00FF00FF);
  bytes = ((bytes & 0x0000FFFF0000FFFF) << 16) | ((bytes >> 16) & 0x0000FFFF0000FFFF);
  return (bytes << 32) | (bytes >> 32);
}

// The first eight bytes of the word's upper-case key as one number, the
// first byte the most significant, zero beyond the end of a shorter word:
// such numbers compare as the keys' first eight bytes do.
uint64_t KeyPrefix(const char* bytes, size_t n) {
  uint64_t loaded = LoadUpTo8(bytes, n);
  if ((loaded & kHighBits) == 0) {
    loaded = UpperCaseAscii(loaded);
  } else {
    uint64_t upper = 0;
    for (size_t i = 0; i < kPrefixBytes; ++i) upper |= static_cast<uint64_t>(kUpper[(loaded >> (8 * i)) & 0xFF]) << (8 * i);
    loaded = upper;
  }
  return ReverseBytes(loaded);
}

// An entry of the sort: its 0-based position in the table before the sort
// (a table has at most 32,767 entries to sort). The sort moves only these;
// each entry's key prefix stays in one array in table order and decides
// most comparisons, and the rest of a key is read from the table. Two bytes
// an entry to move and eight to look up, instead of a record of both moved
// about, keeps the arrays small: fewer fresh pages for the system to hand
// out.
using Entry = uint16_t;

class KeyOrder {
 public:
  KeyOrder(const WordTable& words, const uint64_t* prefixes) : words_(words), prefixes_(prefixes) {}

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
    for (size_t i = kPrefixBytes; i < common; ++i) {
      const int c = kUpper[static_cast<unsigned char>(x[i])] - kUpper[static_cast<unsigned char>(y[i])];
      if (c != 0) return c;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
  }

 private:
  std::string_view Text(Entry e) const { return words_.Text(size_t{e} + 1); }

  const WordTable& words_;
  const uint64_t* prefixes_;
};

// Orders each run of equal prefixes by the whole keys, stably. A run needs
// that only when its keys are not all the same: when one of them is longer
// than the prefix, or their lengths differ.
void SortRunsOfEqualPrefixes(Entry* entries, size_t n, const KeyOrder& order) {
  for (size_t first = 0; first < n;) {
    size_t end = first + 1;
    const uint64_t prefix = order.Prefix(entries[first]);
    const size_t length = order.Length(entries[first]);
    bool same = length <= kPrefixBytes;
    while (end < n && order.Prefix(entries[end]) == prefix) {
      same = same && order.Length(entries[end]) == length;
      ++end;
    }
    if (end - first > 1 && !same) {
      std::stable_sort(entries + first, entries + end, [&order](Entry a, Entry b) { return order.Compare(a, b) < 0; });
    }
    first = end;
  }
}

// The counts of the values of each of kDigits digits of `width` bits, the
// first from bit `low` of the prefixes on; one table of 2^width counts a
// digit, one after the other.
template <int kDigits>
void CountDigits(const uint64_t* prefixes, size_t n, int low, int width, uint16_t* counts) {
  const size_t buckets = size_t{1} << width;
  const uint64_t mask = buckets - 1;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t bits = prefixes[i] >> low;
    for (int d = 0; d < kDigits; ++d) ++counts[static_cast<size_t>(d) * buckets + ((bits >> (d * width)) & mask)];
  }
}

// Puts the entries in order of their prefixes, equal prefixes in table
// order: a stable radix sort, least significant digit first, over only the
// bits from the lowest to the highest that differ between prefixes (`any`
// holds the bits set in some prefix, `all` those set in every one). The
// digits are as wide as the number of entries makes worth while, at most
// 13 bits. Returns the entries in their new order, in `order` or `spare`.
Entry* SortByPrefix(const uint64_t* prefixes, size_t n, uint64_t any, uint64_t all, Entry* order, Entry* spare) {
  const uint64_t varying = any ^ all;
  if (varying == 0) {
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<Entry>(i);
    return order;
  }
  const int low = std::countr_zero(varying);
  const int span = 64 - std::countl_zero(varying) - low;
  const int widest = std::clamp(static_cast<int>(std::bit_width(n)) - 2, 8, 13);
  const int digits = (span + widest - 1) / widest;
  const int width = (span + digits - 1) / digits;
  const size_t buckets = size_t{1} << width;
  const uint64_t mask = buckets - 1;

  // Every digit's counts in one pass, then turned into the first place of
  // each digit value. A count never exceeds n, at most 32,767.
  std::vector<uint16_t> counts(static_cast<size_t>(digits) * buckets);
  switch (digits) {
    case 1: CountDigits<1>(prefixes, n, low, width, counts.data()); break;
    case 2: CountDigits<2>(prefixes, n, low, width, counts.data()); break;
    case 3: CountDigits<3>(prefixes, n, low, width, counts.data()); break;
    default:
      for (size_t i = 0; i < n; ++i) {
        const uint64_t bits = prefixes[i] >> low;
        for (int d = 0; d < digits; ++d) ++counts[static_cast<size_t>(d) * buckets + ((bits >> (d * width)) & mask)];
      }
  }
  for (int d = 0; d < digits; ++d) {
    uint16_t* count = counts.data() + static_cast<size_t>(d) * buckets;
    uint16_t start = 0;
    for (size_t b = 0; b < buckets; ++b) {
      const uint16_t here = count[b];
      count[b] = start;
      start = static_cast<uint16_t>(start + here);
    }
  }

  // The first digit's pass takes the entries in table order as they come.
  {
    uint16_t* place = counts.data();
    for (size_t i = 0; i < n; ++i) order[place[(prefixes[i] >> low) & mask]++] = static_cast<Entry>(i);
  }
  for (int d = 1; d < digits; ++d) {
    uint16_t* place = counts.data() + static_cast<size_t>(d) * buckets;
    const int shift = low + d * width;
    for (size_t i = 0; i < n; ++i) {
      const Entry e = order[i];
      spare[place[(prefixes[e] >> shift) & mask]++] = e;
    }
    std::swap(order, spare);
  }
  return order;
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
      RaiseFailure(failure::kSubscriptOutOfRange);  // more entries than the table has slots
    }
    const auto count = static_cast<size_t>(n);
    // The key prefix of every entry, the bits set in any and in all of
    // them, and whether some key could differ from another beyond its
    // prefix: one longer than the prefix, or one that ends in a zero byte
    // (the only way two different keys of at most eight bytes can have
    // the same prefix).
    const auto prefixes = std::make_unique_for_overwrite<uint64_t[]>(count);
    uint64_t any = 0;
    uint64_t all = ~uint64_t{0};
    bool beyond_prefix = false;
    for (size_t i = 0; i < count; ++i) {
      const std::string_view word = rs.Words.Text(i + 1);
      const size_t length = word.size();
      const uint64_t prefix = KeyPrefix(word.data(), std::min(length, kPrefixBytes));
      prefixes[i] = prefix;
      any |= prefix;
      all &= prefix;
      if (length - 1 >= kPrefixBytes) {
        beyond_prefix = true;  // longer than the prefix, or empty
      } else if (word[length - 1] == 0) {
        beyond_prefix = true;
      }
    }

    const auto entries = std::make_unique_for_overwrite<Entry[]>(2 * count);
    Entry* sorted = SortByPrefix(prefixes.get(), count, any, all, entries.get(), entries.get() + count);
    if (beyond_prefix) SortRunsOfEqualPrefixes(sorted, count, KeyOrder(rs.Words, prefixes.get()));

    // The entries' handles in their new order: slot k + 1 receives the
    // entry that stood at slot sorted[k] + 1. Every handle is read before
    // any slot is written; the prefixes, no longer needed, hold them
    // meanwhile (a handle is 8 bytes, as a prefix is). On the way, the
    // largest distance an entry moves towards the front: 0 only when
    // nothing moves.
    static_assert(sizeof(WordTable::Slot) == sizeof(uint64_t));
    const std::span<WordTable::Slot> slots = rs.Words.Slots();
    int32_t exchanging = 0;
    for (size_t k = 0; k < count; ++k) {
      const Entry e = sorted[k];
      exchanging = std::max(exchanging, int32_t{e} - static_cast<int32_t>(k));
      prefixes[k] = std::bit_cast<uint64_t>(slots[size_t{e} + 1]);
    }

    // Passes n, n-1, ..., n-d+1 exchange something; pass n-d is the first
    // without an exchange and is followed by the 1 of the early stop.
    for (int32_t pass = n; pass >= n - exchanging; --pass) ShowPass(rs, pass);
    ShowPass(rs, 1);

    static_assert(std::is_trivially_copyable_v<WordTable::Slot>);
    if (exchanging > 0) std::memcpy(static_cast<void*>(slots.data() + 1), prefixes.get(), count * sizeof(WordTable::Slot));
  }

  rs.SortEnd = rs.host.TimeOfDay();
}

}  // namespace tarnwick
