#include "words/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "support/exchange_sort.h"
#include "words/status_line.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::CounterRecorder;
using testing::ExchangeSort;
using testing::Entry;
using testing::WordsFixture;

struct SortOutcome {
  std::vector<Entry> table;
  std::vector<std::string> shown;  // the pass numbers as row 25 showed them
  std::string row25;
  int16_t sorted_count;
};

template <typename SortStep>
SortOutcome RunSort(const std::vector<Entry>& entries, SortStep sort) {
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  rs.SourceBaseName = "prog.bas";
  testing::FillTable(rs, entries, static_cast<int16_t>(std::min<size_t>(entries.size() + 1, 32767)));
  CounterRecorder recorder(rs);
  sort(rs);
  EXPECT_EQ(rs.SortStart, "09:00:00");
  EXPECT_EQ(rs.SortEnd, "09:00:00");
  return {testing::TableEntries(rs, static_cast<int32_t>(entries.size())), recorder.shown,
          rs.screen().RowText(25), rs.SortedCount};
}

SortOutcome Sorted(const std::vector<Entry>& entries) { return RunSort(entries, SortWords); }

std::vector<std::string> Numbers(std::initializer_list<int> values) {
  std::vector<std::string> shown;
  for (int v : values) {
    std::string text = std::to_string(v);
    shown.push_back(std::string(6 - text.size(), ' ') + text);
  }
  return shown;
}

TEST(SortWords, CaseVariantsStayInReadingOrder) {
  const SortOutcome out = Sorted({{"alpha", 1}, {"Beta", 2}, {"Alpha", 5}, {"ALPHA", 9}});
  EXPECT_EQ(out.table, (std::vector<Entry>{{"alpha", 1}, {"Alpha", 5}, {"ALPHA", 9}, {"Beta", 2}}));
  // Pass 4 moves "Beta" to the end; pass 3 exchanges nothing.
  EXPECT_EQ(out.shown, Numbers({4, 3, 1}));
  EXPECT_EQ(out.sorted_count, 4);
}

TEST(SortWords, KeysCompareAsUnsignedBytesShorterFirst) {
  const SortOutcome out = Sorted({{"A1", 1}, {"AB", 2}, {"A()", 3}, {"A$", 4}, {"A", 5}, {"[X]", 6},
                                  {"Z", 7}, {"?X", 8}, {"%Max", 9}, {"b", 10}, {"\x84x", 11},
                                  {"\x8e" "A", 12}});
  // 132 (a-umlaut) sorts as its capital 142, so both come after every
  // ASCII key, "\x8e" "A" before "\x84x" ("A" < "X").
  const std::vector<Entry> expected = {{"%Max", 9}, {"?X", 8}, {"A", 5},   {"A$", 4},
                                       {"A()", 3},  {"A1", 1}, {"AB", 2},  {"b", 10},
                                       {"Z", 7},    {"[X]", 6}, {"\x8e" "A", 12}, {"\x84x", 11}};
  EXPECT_EQ(out.table, expected);
}

TEST(SortWords, PassNumbersOfSmallTables) {
  struct Case {
    std::string name;
    std::vector<Entry> entries;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one entry", {{"X", 1}}, Numbers({1, 1})},
      {"in order", {{"A", 1}, {"B", 2}, {"C", 3}}, Numbers({3, 1})},
      {"reverse", {{"C", 1}, {"B", 2}, {"A", 3}}, Numbers({3, 2, 1, 1})},
      {"two reversed", {{"B", 1}, {"A", 2}}, Numbers({2, 1, 1})},
      {"equal keys", {{"x", 1}, {"X", 2}, {"x", 3}}, Numbers({3, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sorted(c.entries).shown, c.shown);
  }
}

// Where nobody is told of the screen's changes, the table and row 25 end
// as they do where every pass is seen.
TEST(SortWords, UnwatchedScreenEndsAsAWatchedOne) {
  const std::vector<Entry> entries = {{"D", 1}, {"C", 2}, {"A", 3}, {"B", 4}, {"A", 5}};
  const SortOutcome watched = Sorted(entries);
  EXPECT_EQ(watched.shown, Numbers({5, 4, 3, 2, 1}));
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  rs.SourceBaseName = "prog.bas";
  testing::FillTable(rs, entries, 6);
  SortWords(rs);
  EXPECT_EQ(testing::TableEntries(rs, 5), watched.table);
  EXPECT_EQ(rs.screen().RowText(25), watched.row25);
  EXPECT_EQ(rs.SortedCount, 5);
}

TEST(SortWords, EmptyTableLeavesOnlyTheSetUpText) {
  const SortOutcome out = Sorted({});
  std::string row = " Pass:                       Tarnwick sorting words in    PROG.BAS";
  row.resize(80, ' ');
  EXPECT_EQ(out.row25, row);
  EXPECT_EQ(out.sorted_count, 0);
}

// Few distinct keys, many case variants of each, and bytes on both sides
// of the letters, so that equal keys and prefixes are common.
const std::vector<std::string> kShortKeys = {
    "a",   "A",  "ab", "aB",   "AB", "abc", "b",  "B$", "a$", "A()", "a()", "[x]",
    "?x",  "%m", "z",  "Z1",   "z1", "\x84x", "\x8eX", "\x8e" "x", "ab()", "", "~", "A1"};

// Keys of eight bytes and more that share their first eight: they are told
// apart only by what follows, or by their length, or by a zero byte.
const std::vector<std::string> kLongKeys = {
    "abcdefgh", "ABCDEFGH", "abcdefgh1", "ABCDEFGH1", "abcdefgh10", "abcdefgh2", "abcdefghZZZZZZZZ",
    "abcdefg",  "abcdefgH()", "abcdefgi", std::string("abcdefgh\0", 9), std::string("abc\0", 4), "abc",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz1", "zzzzzzzzzz", "ZZZZZZZZ"};

std::vector<Entry> RandomTable(std::mt19937& random, size_t n, const std::vector<std::string>& pool = kShortKeys) {
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  std::vector<Entry> entries;
  int16_t line = 1;
  for (size_t i = 0; i < n; ++i) {
    std::string word = pool[pick(random)];
    if (word.empty()) word = "q";  // the table holds no empty words
    entries.emplace_back(word, line);
    if (random() % 3 == 0) ++line;
  }
  return entries;
}

void ExpectSameAsExchangeSort(const std::vector<Entry>& entries) {
  const SortOutcome fast = Sorted(entries);
  const SortOutcome reference = RunSort(entries, ExchangeSort);
  EXPECT_EQ(fast.table, reference.table);
  EXPECT_EQ(fast.shown, reference.shown);
  EXPECT_EQ(fast.row25, reference.row25);
  EXPECT_EQ(fast.sorted_count, reference.sorted_count);
}

TEST(SortWords, AgreesWithTheExchangeSortOnRandomTables) {
  std::mt19937 random(20261220);
  for (int trial = 0; trial < 300; ++trial) {
    const size_t n = trial < 50 ? static_cast<size_t>(trial) : 1 + random() % 150;
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " entries");
    ExpectSameAsExchangeSort(RandomTable(random, n));
    if (HasFailure()) break;
  }
}

TEST(SortWords, AgreesWithTheExchangeSortOnLongKeysSharingTheirFirstBytes) {
  std::mt19937 random(1812);
  for (int trial = 0; trial < 200; ++trial) {
    const size_t n = 1 + random() % 120;
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " entries");
    ExpectSameAsExchangeSort(RandomTable(random, n, kLongKeys));
    if (HasFailure()) break;
  }
}

// Keys that differ in only some of their first eight bytes, so that only
// those bytes (or bits of them) tell entries apart: one byte, two bytes
// next to each other, bytes far apart, bytes of 128 and more (some of them
// lower-case letters of code page 437), and keys sharing more than their
// first eight bytes.
TEST(SortWords, AgreesWithTheExchangeSortWhereKeysDifferInSomeBytesOnly) {
  const std::vector<std::vector<std::string>> pools = {
      {"abcdefgA", "abcdefgB", "ABCDEFGc", "abcdefgC", "abcdefg\x84", "abcdefg\x8e", "abcdefg\xff", "abcdefg"},
      {"VAB", "VAD", "vad", "VBA", "VZZ", "VA", "vb", "VLN", "V", "VA1"},
      {"aXcdefgh", "AXcdefgZ", "aYcdefgh", "AYCDEFGZ", "a\x94" "cdefgh", "A\x99" "cdefgh", "aXcdefgH"},
      {"\x84" "bc", "\x8e" "BC", "\x81" "x", "\x9a" "X", "\x82" "e", "\x90" "E", "\xa4" "n", "\xa5" "N", "\x86", "\x8f",
       "\x87" "c", "\x80" "C", "~", "\x7f"},
      {"prefix12" "345", "PREFIX12" "345", "prefix12" "34", "prefix12" "3456789", "prefix12" "3\x84", "prefix12" "3\x8e",
       "prefix12", "PREFIX12", "prefix12" "x", "prefix12" "X"},
  };
  std::mt19937 random(4711);
  for (size_t p = 0; p < pools.size(); ++p) {
    for (int trial = 0; trial < 40; ++trial) {
      const size_t n = 1 + random() % 400;
      SCOPED_TRACE("pool " + std::to_string(p) + ", trial " + std::to_string(trial) + ", " + std::to_string(n) +
                   " entries");
      ExpectSameAsExchangeSort(RandomTable(random, n, pools[p]));
      if (HasFailure()) return;
    }
  }
}

// A full table: 32,767 distinct names in descending order need every pass,
// the smallest coming from the end to the front; and 32,767 entries of one
// key in four cases stay in table order after a single pass.
TEST(SortWords, FullTables) {
  std::vector<Entry> descending;
  for (int i = 32766; i >= 0; --i) {
    std::string name = "V";
    for (int v = i, d = 0; d < 4; ++d, v /= 26) name.insert(1, 1, static_cast<char>((d % 2 == 0 ? 'a' : 'A') + v % 26));
    descending.emplace_back(name, static_cast<int16_t>(32767 - i));
  }
  const SortOutcome out = Sorted(descending);
  const std::vector<Entry> ascending(descending.rbegin(), descending.rend());
  EXPECT_EQ(out.table, ascending);
  ASSERT_EQ(out.shown.size(), 32768u);
  EXPECT_EQ(out.shown.front(), "32,767");
  EXPECT_EQ(out.shown[1], "32,766");
  EXPECT_EQ(out.shown[32765], "     2");
  EXPECT_EQ(out.shown[32766], "     1");
  EXPECT_EQ(out.shown[32767], "     1");

  std::vector<Entry> same;
  const std::string cases[] = {"name", "NAME", "Name", "nAME"};
  for (int i = 0; i < 32767; ++i) same.emplace_back(cases[i % 4], static_cast<int16_t>(i + 1));
  const SortOutcome kept = Sorted(same);
  EXPECT_EQ(kept.table, same);
  EXPECT_EQ(kept.shown, (std::vector<std::string>{"32,767", "     1"}));
}

TEST(SortWords, AgreesWithTheExchangeSortOnOrderedTables) {
  std::mt19937 random(7);
  std::vector<Entry> table = RandomTable(random, 120);
  std::vector<Entry> sorted = table;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    return testing::CompareUpperCase(a.first, b.first) < 0;
  });
  std::vector<Entry> reverse(sorted.rbegin(), sorted.rend());
  std::vector<Entry> rotated = sorted;  // the smallest key last: n passes
  std::rotate(rotated.begin(), rotated.begin() + 1, rotated.end());
  for (const auto& t : {sorted, reverse, rotated, std::vector<Entry>{{"only", 3}}, std::vector<Entry>{}}) {
    SCOPED_TRACE(std::to_string(t.size()) + " entries");
    ExpectSameAsExchangeSort(t);
  }
}

}  // namespace
}  // namespace tarnwick
