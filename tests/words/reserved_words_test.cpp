/*
 * Checks the list of reserved words, the look-up of one word in it, and the filter that takes
 * reserved words out of a run's word table. The list is pinned group by group against a
 * written-out table; the look-up is then held to fixed answers and to a plain search of the same
 * list, so the two must agree. The filter tests share a fixture that fills a table, sets the
 * counters and the file name, and runs the filter. They then read back the table, the counters,
 * the string space and the status row.
 */
#include "words/reserved_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::Entry;
using testing::WordsFixture;

// Letters without reserved words (J, Q, Y, Z) still have a group, an empty one, so a group's place
// follows from its first character: "$" is 0, "A" is 1 and "Z" is 26.
TEST(ReservedWordList, GroupsInOrderWithTheirCountsAndEnds) {
  struct Group {
    char first;
    size_t count;
    std::string first_entry, last_entry;
  };
  const Group expected[] = {
      {'$', 24, "$COM", "$STRING"}, {'A', 12, "ABS()", "ATN()"},     {'B', 6, "BASE", "BSAVE"},
      {'C', 35, "CALL", "CVS()"},   {'D', 22, "DATA", "DYNAMIC"},    {'E', 22, "ELSE", "EXTRACT$()"},
      {'F', 12, "FIELD", "FUNCTION"}, {'G', 5, "GET", "GOTO"},       {'H', 1, "HEX$()", "HEX$()"},
      {'I', 16, "IF", "IOCTL$"},    {'J', 0, "", ""},                {'K', 3, "KEY", "KILL"},
      {'L', 21, "LBOUND()", "LTRIM$()"}, {'M', 22, "MAP", "MTIMER"}, {'N', 3, "NAME", "NOT"},
      {'O', 8, "OCT$()", "OUTPUT"}, {'P', 26, "PAINT()", "PUT$"},    {'Q', 0, "", ""},
      {'R', 22, "RANDOM", "RUN"},   {'S', 30, "SAVE", "SYSTEM"},     {'T', 11, "TAB()", "TRON"},
      {'U', 17, "UBOUND()", "USR9"}, {'V', 7, "VAL()", "VIEW()"},    {'W', 9, "WAIT", "WRITE #"},
      {'X', 1, "XOR", "XOR"},       {'Y', 0, "", ""},                {'Z', 0, "", ""},
  };
  const auto groups = ReservedWordList();
  // Fatal, because the loop below reads expected[] by the same index and that array ends after 27
  // groups.
  ASSERT_EQ(groups.size(), 27u);
  size_t total = 0;
  size_t largest = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    const Group& want = expected[g];
    SCOPED_TRACE(std::string("group ") + want.first);
    EXPECT_EQ(groups[g].first, want.first);
    // Fatal as well: front() and back() below may only be called once the group is known to hold
    // entries.
    ASSERT_EQ(groups[g].entries.size(), want.count);
    if (want.count > 0) {
      EXPECT_EQ(groups[g].entries.front(), want.first_entry);
      EXPECT_EQ(groups[g].entries.back(), want.last_entry);
    }
    // An entry with a small letter could never be found by a search that turns the word into upper
    // case first.
    for (std::string_view entry : groups[g].entries) {
      EXPECT_EQ(entry[0], want.first) << entry;
      for (char c : entry) EXPECT_FALSE(c >= 'a' && c <= 'z') << entry;
    }
    total += groups[g].entries.size();
    largest = std::max(largest, groups[g].entries.size());
  }
  EXPECT_EQ(total, 335u);
  EXPECT_EQ(largest, 35u);
  // The list keeps its own order, not the alphabet's.
  EXPECT_EQ(groups[3].entries[5], "CTEXT()");
  // Group 3 is "C"; by the alphabet CFIX() would stand before CTEXT().
  EXPECT_EQ(groups[3].entries[6], "CFIX()");
}

TEST(IsReservedWord, ComparesWholeUpperCaseEntriesOfTheFirstCharactersGroup) {
  struct Case {
    std::string word;
    bool reserved;
  };
  // The "()" belongs to the entry: ABS() is reserved and ABS is not, while GET is listed both with
  // and without it. "\x84" is a literal of its own because the B after it would otherwise be read
  // as a further hex digit.
  const Case cases[] = {
      {"PRINT", true},     {"print", true},     {"Print", true},      {"LEFT$()", true},
      {"LEFT$", false},    {"ABS", false},      {"ABS()", true},      {"GET", true},
      {"GET()", true},     {"INPUT", true},     {"INPUT#", false},    {"$INCLUDE", true},
      {"$include", true},  {"DATA", true},      {"REM", true},        {"rem", true},
      {"REM()", false},    {"FN", true},        {"FNTotal()", false}, {"Jump", false},
      {"QUIT", false},     {"Yes", false},      {"zero", false},      {"&H1F", false},
      {"%Max", false},     {"#", false},        {"?X", false},        {"\x84" "BS()", false},
      {"", false},         {"MKDIR", true},     {"cvs()", true},      {"CVS", false},
      {"PRINTY", false},   {"PRIN", false},     {"xor", true},        {"usr9", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedWord(c.word), c.reserved) << c.word;
}

// The rule as it stands: the word in upper case, and the entries of its
// first character's group compared one by one.
bool InTheListEntryByEntry(std::string_view word) {
  const std::string key = UpperCase(word);
  if (key.empty()) return false;
  for (const ReservedWordGroup& group : ReservedWordList()) {
    if (group.first != key[0]) continue;
    for (std::string_view entry : group.entries) {
      if (entry == key) return true;
    }
  }
  return false;
}

// Every entry, each in lower case, with its bytes' case mixed, with one
// byte changed in every place (to neighbours of it, to it with bit 5
// flipped, which turns "$" into byte 4 and "(" into byte 8, and to bytes
// such as 0 and those of 128 and more), shortened, lengthened, and doubled:
// the look-up finds exactly the words that the entry-by-entry search finds.
TEST(IsReservedWord, AgreesWithTheSearchOfTheGroupForEntriesAndTheirNeighbours) {
  std::vector<std::string> words;
  for (const ReservedWordGroup& group : ReservedWordList()) {
    for (std::string_view entry : group.entries) {
      const std::string e(entry);
      words.push_back(e);
      std::string lower = e;
      // Through unsigned char, since tolower is undefined for negative values other than EOF.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      words.push_back(lower);
      std::string mixed = e;
      // Even places become small and odd ones stay, so PRINT gives pRiNt.
      for (size_t i = 0; i < mixed.size(); i += 2) mixed[i] = lower[i];
      words.push_back(mixed);
      for (size_t i = 0; i < e.size(); ++i) {
        const auto c = static_cast<unsigned char>(e[i]);
        // A changed word may still be reserved: flipping bit 5 of a letter only changes its case.
        // The expected answer is therefore searched for below and not fixed as false.
        for (unsigned changed : {c ^ 0x20u, c ^ 0x80u, c + 1u, c - 1u, 0u, 0x84u, 0x8Eu, 0xFFu}) {
          std::string w = e;
          w[i] = static_cast<char>(changed);
          words.push_back(w);
        }
      }
      words.push_back(e.substr(0, e.size() - 1));
      // Relies on entries not being empty, as substr(1) throws on an empty string.
      words.push_back(e.substr(1));
      words.push_back(e + "S");
      // This can produce another entry, as GET becomes GET().
      words.push_back(e + "()");
      // Built by count, because appending the literal "\0" would add nothing.
      words.push_back(e + std::string(1, '\0'));
      words.push_back(e + e);
    }
  }
  size_t reserved = 0;
  for (const std::string& w : words) {
    const bool expected = InTheListEntryByEntry(w);
    EXPECT_EQ(IsReservedWord(w), expected) << '"' << w << '"';
    reserved += expected ? 1 : 0;
  }
  // Keeps the comparison from passing emptily, with both sides answering false throughout: 335
  // entries in three cases are already 1005 hits, and the bit 5 changes add more.
  EXPECT_GT(reserved, 3 * 335u);  // the entries in three cases at least
}

// Ten bytes is the longest entry; a word equal to one of them but for its
// case, or for a byte past the tenth, and words at and around that length.
TEST(IsReservedWord, WordsAtTheLongestEntriesLength) {
  struct Case {
    std::string word;
    bool reserved;
  };
  // ENVIRON$() is ten bytes long. In "ENVIRON$\x08)" the "(" has bit 5 flipped, which must not
  // pass for a difference of case.
  const Case cases[] = {
      {"ENVIRON$()", true},  {"environ$()", true},  {"Extract$()", true}, {"fileattr()", true},
      {"FIXDIGITS", true},   {"fixdigitS", true},   {"ENVIRON$(", false}, {"ENVIRON$()X", false},
      {"EXTRACT$(]", false}, {"ENVIRON$\x08)", false}, {"FIXDIGIT", false}, {"FIXDIGITSS", false},
      {"RANDOMIZE", true},   {"RANDOMIZER", false}, {"ABCDEFGHIJ", false}, {"abcdefghijklmnop", false},
  };
  // The plain search is held to the same fixed answers, since the test above trusts it as the
  // measure.
  for (const Case& c : cases) {
    EXPECT_EQ(IsReservedWord(c.word), c.reserved) << c.word;
    EXPECT_EQ(InTheListEntryByEntry(c.word), c.reserved) << c.word;
  }
}

// The reference rs is bound to a member of fixture, so fixture has to be declared first.
class FilterTest : public ::testing::Test {
 protected:
  void Filter(const std::vector<Entry>& entries) {
    // The table gets two spare slots, nine words giving eleven. The cap matters for 32767 words,
    // where 32769 would not fit in int16_t.
    testing::FillTable(rs, entries, static_cast<int16_t>(std::min<size_t>(entries.size() + 2, 32767)));
    // Scanning leaves WordIndex at the number of the last stored word, and the filter starts from
    // that state.
    rs.WordIndex = rs.WordsFound;
    rs.SourceBaseName = "prog.bas";
    FilterReservedWords(rs);
  }
  WordsFixture fixture;
  RunState& rs = fixture.rs;
};

TEST_F(FilterTest, KeepsTheNamesInReadingOrderAndEmptiesTheRest) {
  testing::CounterRecorder recorder(rs);
  // Five of the nine go: PRINT, FOR, TO, left$() and NEXT. LEFT$ stays because only LEFT$() is
  // listed, and the second Total stays because repeats are not merged here.
  Filter({{"PRINT", 1}, {"Total", 1}, {"FOR", 2}, {"i", 2}, {"TO", 2}, {"LEFT$", 3},
          {"left$()", 3}, {"Total", 4}, {"NEXT", 5}});
  const std::vector<Entry> kept = {{"Total", 1}, {"i", 2}, {"LEFT$", 3}, {"Total", 4}};
  EXPECT_EQ(testing::TableEntries(rs, 4), kept);
  EXPECT_EQ(rs.NonReservedCount, 4);
  EXPECT_EQ(rs.KeptCount, 4);
  EXPECT_EQ(rs.WordIndex, 10);  // WordsFound + 1
  // Kept words move down to slots 1 to 4 with their line numbers, so the slots behind them must
  // not show old words.
  for (size_t slot = 5; slot <= 9; ++slot) {
    EXPECT_EQ(rs.Words.Text(slot), "") << slot;
    EXPECT_EQ(rs.Words.Line(slot), 0) << slot;
  }
  EXPECT_EQ(rs.CompareStart, "09:00:00");
  EXPECT_EQ(rs.CompareEnd, "09:00:00");
  // The status line showed the kept count after every kept word.
  EXPECT_EQ(recorder.shown, (std::vector<std::string>{"     1", "     2", "     3", "     4"}));
  EXPECT_EQ(rs.screen().RowText(25).substr(0, 13), " Word:      4");
}

TEST_F(FilterTest, RemovedWordsGiveTheirStringSpaceBack) {
  // Measured before the table is filled, so the difference is what the filter leaves: the four
  // bytes of Here and one descriptor.
  const int32_t before = rs.Strings.Used();
  Filter({{"GOTO", 1}, {"Here", 1}, {"CALL", 2}});
  EXPECT_EQ(rs.Strings.Used() - before, 4 + StringSpace::kDescriptorBytes);
}

TEST_F(FilterTest, EveryWordReserved) {
  Filter({{"CLS", 1}, {"END", 2}});
  EXPECT_EQ(rs.NonReservedCount, 0);
  EXPECT_EQ(rs.Words.Text(1), "");
  EXPECT_EQ(rs.Words.Text(2), "");
  EXPECT_EQ(rs.Words.Line(1), 0);
  EXPECT_EQ(rs.WordIndex, 3);
}

// With no word kept the counter is never shown, so its field in the status row stays blank.
TEST_F(FilterTest, EmptyTable) {
  Filter({});
  EXPECT_EQ(rs.NonReservedCount, 0);
  EXPECT_EQ(rs.WordIndex, 1);
  std::string row = " Word:                       Tarnwick comparing words in  PROG.BAS";
  row.resize(80, ' ');
  EXPECT_EQ(rs.screen().RowText(25), row);
}

// WordIndex normally ends at WordsFound + 1, but 32768 is beyond int16_t, so it has to stop at
// 32767. Total is not reserved, so the kept count reaches the same limit.
TEST_F(FilterTest, AFullTableOf32767WordsDoesNotOverflow) {
  Filter(std::vector<Entry>(32767, Entry{"Total", 1}));
  EXPECT_EQ(rs.NonReservedCount, 32767);
  EXPECT_EQ(rs.WordIndex, 32767);  // one past the last cannot be counted
  EXPECT_EQ(rs.screen().RowText(25).substr(0, 13), " Word: 32,767");
}

}  // namespace
}  // namespace tarnwick
