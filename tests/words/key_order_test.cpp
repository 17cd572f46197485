// The sort's fast order against the plain one: std::stable_sort of the
// table positions, comparing the upper-case texts byte by byte.
#include "words/key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

// The order of a whole program's words: the keys put in its table, where
// a key met twice is one word, and each key's word sorted once. The order
// is given as positions in `keys`, so that it compares with the others.
std::vector<uint32_t> WideOrder(const std::vector<std::string>& keys) {
  ProgramWords words;
  std::vector<uint32_t> ids;
  for (const std::string& key : keys) ids.push_back(testing::Intern(words, key));
  const auto room = std::make_unique<uint64_t[]>(keys.size() + 1);
  const auto entries = std::make_unique<uint32_t[]>(2 * keys.size() + 1);
  const uint32_t* order = OrderByUpperCaseKey(words, ids, room.get(), entries.get());
  return {order, order + keys.size()};
}

std::vector<SortEntry> FastOrder(const std::vector<std::string>& keys) {
  WordTable table;
  table.Assign(keys.size() + 1);
  for (size_t i = 0; i < keys.size(); ++i) table.Store(i + 1, keys[i], 1);
  const size_t n = keys.size();
  const auto room = std::make_unique<uint64_t[]>(n + 1);
  const auto entries = std::make_unique<SortEntry[]>(2 * n + 1);
  const SortEntry* order = OrderByUpperCaseKey(table, n, room.get(), entries.get());
  std::vector<SortEntry> result(order, order + n);
  // The same order of the same words in a whole program's table, in
  // 32-bit entries.
  const std::vector<uint32_t> wide = WideOrder(keys);
  EXPECT_TRUE(std::equal(result.begin(), result.end(), wide.begin(), wide.end())) << n << " words of a whole program";
  return result;
}

std::vector<SortEntry> PlainOrder(const std::vector<std::string>& keys) {
  std::vector<std::string> upper;
  for (const std::string& key : keys) upper.push_back(UpperCase(key));
  std::vector<SortEntry> order(keys.size());
  std::iota(order.begin(), order.end(), SortEntry{0});
  // std::string compares its bytes as unsigned values, a text that begins
  // the other first.
  std::stable_sort(order.begin(), order.end(), [&upper](SortEntry a, SortEntry b) { return upper[a] < upper[b]; });
  return order;
}

// Keys of every length from 0 to 20 built from a few bytes (letters of
// both cases, code page 437 letters and their capitals, a zero byte, bytes
// just below and above the letters), so that equal keys, keys that begin
// others and keys equal in their first eight bytes are all common.
std::vector<std::string> RandomKeys(std::mt19937& random, size_t n, size_t longest) {
  static const std::string kBytes = std::string("aAbBzZ\x84\x8e\x81\x9a\x7f\x80\xff@[`{", 17) + std::string(1, '\0');
  std::vector<std::string> keys;
  for (size_t i = 0; i < n; ++i) {
    const size_t length = random() % (longest + 1);
    std::string key;
    // Most keys share a long beginning, so that the bytes beyond eight decide.
    if (random() % 2 == 0) key = "aBcDeFgH";
    for (size_t k = 0; k < length; ++k) key += kBytes[random() % kBytes.size()];
    key.resize(std::min(key.size(), size_t{20}));
    keys.push_back(key);
  }
  return keys;
}

TEST(KeyOrder, AgreesWithStableSortAtEveryKeyLength) {
  std::mt19937 random(1717);
  for (size_t longest = 0; longest <= 20; ++longest) {
    for (int trial = 0; trial < 30; ++trial) {
      const size_t n = trial < 10 ? static_cast<size_t>(trial) : 1 + random() % 300;
      const std::vector<std::string> keys = RandomKeys(random, n, longest);
      ASSERT_EQ(FastOrder(keys), PlainOrder(keys)) << "longest " << longest << ", trial " << trial;
    }
  }
}

// Keys that differ in one byte only, at each of the first nine places and
// in every value of that byte: every bit of the prefix is sorted on alone.
TEST(KeyOrder, AgreesWithStableSortWhereOneByteDecides) {
  for (size_t place = 0; place <= 8; ++place) {
    std::vector<std::string> keys;
    for (int value = 255; value >= 0; --value) {
      std::string key = "VARIABLE1";
      key[place] = static_cast<char>(value);
      keys.push_back(key);
      keys.push_back(key.substr(0, place + 1));
    }
    ASSERT_EQ(FastOrder(keys), PlainOrder(keys)) << "place " << place;
  }
}

TEST(KeyOrder, LargeTablesInEveryOrder) {
  std::mt19937 random(99);
  std::vector<std::string> keys = RandomKeys(random, 32767, 12);
  EXPECT_EQ(FastOrder(keys), PlainOrder(keys));
  std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) { return UpperCase(a) > UpperCase(b); });
  EXPECT_EQ(FastOrder(keys), PlainOrder(keys));
}

// Beyond what 16-bit entries and counts can number: the texts of a whole
// program.
TEST(KeyOrder, MoreTextsThanATableHolds) {
  std::mt19937 random(4242);
  std::vector<std::string> keys = RandomKeys(random, 100000, 14);
  std::vector<std::string> upper;
  for (const std::string& key : keys) upper.push_back(UpperCase(key));
  std::vector<uint32_t> plain(keys.size());
  std::iota(plain.begin(), plain.end(), uint32_t{0});
  std::stable_sort(plain.begin(), plain.end(), [&upper](uint32_t a, uint32_t b) { return upper[a] < upper[b]; });
  EXPECT_EQ(WideOrder(keys), plain);
}

}  // namespace
}  // namespace tarnwick
