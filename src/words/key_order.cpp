// The order comes from a stable radix sort on the first eight bytes of the
// upper-case keys, read as one number, of which only the bits that differ
// between keys are sorted on; only runs of equal first bytes are compared
// any further, and only when some key could differ beyond them, so equal
// keys keep their table order throughout.
#include "words/key_order.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>
#include <vector>

#include "base/byte_loads.h"
#include "base/text.h"
#include "base/zero_bytes.h"

namespace tarnwick {
namespace {

constexpr size_t kPrefixBytes = 8;

// "a" to "z" to upper case in every byte, all of them below 128.
uint64_t UpperCaseAscii(uint64_t bytes) {
  const uint64_t from_a = bytes + kEveryByte * (0x80 - 'a');      // high bit set where the byte is "a" or above
  const uint64_t above_z = bytes + kEveryByte * (0x80 - 'z' - 1);  // high bit set where it is above "z"
  return bytes - ((from_a & ~above_z & kHighBitOfEveryByte) >> 2);           // less 32 where both say a letter
}

// Byte i of the eight to bits 8(7 - i) to 8(7 - i) + 7.
uint64_t ReverseBytes(uint64_t bytes) {
  bytes = ((bytes & 0x00FF00FF00FF00FF) << 8) | ((bytes >> 8) & 0x00FF00FF00FF00FF);
  bytes = ((bytes & 0x0000FFFF0000FFFF) << 16) | ((bytes >> 16) & 0x0000FFFF0000FFFF);
  return (bytes << 32) | (bytes >> 32);
}

// Eight bytes of a key, upper-cased, as one number, the first byte the
// most significant: such numbers compare as the eight bytes of the keys do.
inline uint64_t KeyOfBytes(uint64_t loaded) {
  if ((loaded & kHighBitOfEveryByte) == 0) {
    loaded = UpperCaseAscii(loaded);
  } else {
    uint64_t upper = 0;
    for (size_t i = 0; i < kPrefixBytes; ++i) upper |= uint64_t{UpperCaseByte(static_cast<unsigned char>(loaded >> (8 * i)))} << (8 * i);
    loaded = upper;
  }
  return ReverseBytes(loaded);
}
// The first eight bytes of the word's upper-case key so, zero beyond the
// end of a shorter word.
inline uint64_t KeyPrefix(const char* bytes, size_t n) { return KeyOfBytes(LoadUpTo8(bytes, n)); }

// The order of two entries: their prefixes, then the rest of their texts.
// `TextOf` gives the text of an entry.
template <typename Entry, typename TextOf>
class KeyOrder {
 public:
  KeyOrder(const TextOf& text_of, const uint64_t* prefixes) : text_of_(text_of), prefixes_(prefixes) {}

  uint64_t Prefix(Entry e) const { return prefixes_[e]; }
  size_t Length(Entry e) const { return text_of_(e).size(); }

  // Byte by byte as unsigned values, a key that begins the other first.
  int Compare(Entry a, Entry b) const {
    if (Prefix(a) != Prefix(b)) return Prefix(a) < Prefix(b) ? -1 : 1;
    // The first min(length, 8) bytes agree. Beyond the eighth, compare the
    // rest; otherwise the shorter key is the beginning of the longer one.
    const std::string_view x = text_of_(a);
    const std::string_view y = text_of_(b);
    const size_t common = std::min(x.size(), y.size());
    for (size_t i = kPrefixBytes; i < common; ++i) {
      const int c = UpperCaseByte(static_cast<unsigned char>(x[i])) - UpperCaseByte(static_cast<unsigned char>(y[i]));
      if (c != 0) return c;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
  }

 private:
  const TextOf& text_of_;
  const uint64_t* prefixes_;
};

// A run this short is put in order by insertion, which is stable as
// std::stable_sort is, without its buffer and its merging.
constexpr size_t kShortRun = 16;

// Each entry moved back past those after which it does not belong: those
// that come before it stay before it, so equal entries keep their order.
template <typename Entry, typename Before>
void InsertionSort(Entry* first, Entry* end, const Before& before) {
  for (Entry* next = first + 1; next < end; ++next) {
    const Entry e = *next;
    Entry* at = next;
    for (; at > first && before(e, at[-1]); --at) *at = at[-1];
    *at = e;
  }
}

// Orders each run of equal prefixes by the whole keys, stably. A run needs
// that only when its keys are not all the same: when one of them is longer
// than the prefix, or their lengths differ.
template <typename Entry, typename Order>
void SortRunsOfEqualPrefixes(Entry* entries, size_t n, const Order& order) {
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
      const auto before = [&order](Entry a, Entry b) { return order.Compare(a, b) < 0; };
      if (end - first <= kShortRun) {
        InsertionSort(entries + first, entries + end, before);
      } else {
        std::stable_sort(entries + first, entries + end, before);
      }
    }
    first = end;
  }
}

// The counts of the values of each of kDigits digits of `width` bits, the
// first from bit `low` of the prefixes on; one table of 2^width counts a
// digit, one after the other.
template <int kDigits, typename Count>
void CountDigits(const uint64_t* prefixes, size_t n, int low, int width, Count* counts) {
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
// A count is of the entries' type: it never exceeds n, which an entry can
// number.
template <typename Entry>
Entry* SortByPrefix(const uint64_t* prefixes, size_t n, uint64_t any, uint64_t all, Entry* order, Entry* spare) {
  using Count = Entry;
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
  // each digit value.
  std::vector<Count> counts(static_cast<size_t>(digits) * buckets);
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
    Count* count = counts.data() + static_cast<size_t>(d) * buckets;
    Count start = 0;
    for (size_t b = 0; b < buckets; ++b) {
      const Count here = count[b];
      count[b] = start;
      start = static_cast<Count>(start + here);
    }
  }

  // The first digit's pass takes the entries in table order as they come.
  {
    Count* place = counts.data();
    for (size_t i = 0; i < n; ++i) order[place[(prefixes[i] >> low) & mask]++] = static_cast<Entry>(i);
  }
  for (int d = 1; d < digits; ++d) {
    Count* place = counts.data() + static_cast<size_t>(d) * buckets;
    const int shift = low + d * width;
    for (size_t i = 0; i < n; ++i) {
      const Entry e = order[i];
      spare[place[(prefixes[e] >> shift) & mask]++] = e;
    }
    std::swap(order, spare);
  }
  return order;
}

// The order of entries 0 to n - 1, the text of entry e given by text_of(e).
template <typename Entry, typename TextOf>
const Entry* OrderByKey(const TextOf& text_of, size_t n, uint64_t* room, Entry* entries) {
  // The key prefix of every entry, the bits set in any and in all of them,
  // and whether some key could differ from another beyond its prefix: one
  // longer than the prefix, or one that ends in a zero byte (the only way
  // two different keys of at most eight bytes can have the same prefix).
  uint64_t* const prefixes = room;
  uint64_t any = 0;
  uint64_t all = ~uint64_t{0};
  bool beyond_prefix = false;
  for (size_t i = 0; i < n; ++i) {
    const std::string_view word = text_of(static_cast<Entry>(i));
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
  Entry* const sorted = SortByPrefix(prefixes, n, any, all, entries, entries + n);
  if (beyond_prefix) SortRunsOfEqualPrefixes(sorted, n, KeyOrder<Entry, TextOf>(text_of, prefixes));
  return sorted;
}

}  // namespace

const SortEntry* OrderByUpperCaseKey(const WordTable& words, size_t n, uint64_t* room, SortEntry* entries) {
  const auto text_of = [&words](SortEntry e) { return words.Text(size_t{e} + 1); };
  return OrderByKey<SortEntry>(text_of, n, room, entries);
}

const uint32_t* OrderByUpperCaseKey(const ProgramWords& words, std::span<const uint32_t> ids, uint64_t* room,
                                    uint32_t* entries) {
  const auto text_of = [&words, ids](uint32_t e) { return words.Text(ids[e]); };
  return OrderByKey<uint32_t>(text_of, ids.size(), room, entries);
}

}  // namespace tarnwick
