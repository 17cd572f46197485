/*
 * Runs CollectWords over sources written for each test and checks the word table, the counters,
 * the failure numbers and the status line it leaves in the RunState. Source writes the file, opens
 * it as kSourceFile and sets WordArrayDim, all of which must be done before CollectWords is
 * called. Tests that need a fresh state take the same steps on a local WordsFixture. After a
 * failure the state is read again, to see on which line the pass stopped.
 */
#include "words/collect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::Entry;
using testing::FailureOf;
using testing::WordsFixture;

class CollectTest : public ::testing::Test {
 protected:
  void Source(const std::string& bytes, int16_t dim = 100) {
    fixture.dir.Put("prog.bas", bytes);
    ASSERT_TRUE(rs.files().OpenInput(kSourceFile, "prog.bas"));
    rs.SourceBaseName = "prog.bas";
    rs.WordArrayDim = dim;
  }
  std::vector<Entry> Stored() const { return testing::TableEntries(rs, rs.WordIndex); }

  WordsFixture fixture;
  // Refers into `fixture`, so it is declared after it: members are initialised in the order of
  // declaration.
  RunState& rs = fixture.rs;
};

TEST_F(CollectTest, FillsTheTableInReadingOrder) {
  Source(
      "10 CLS\r\n"
      "DIM Arr(10)\r\n"
      "\r\n"
      "' a comment\r\n"
      "X = Arr(1) + X\r\n",
      8);
  CollectWords(rs);
  const std::vector<Entry> expected = {
      {"CLS", 1}, {"DIM", 2}, {"Arr()", 2}, {"X", 5}, {"Arr()", 5}, {"X", 5}};
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(rs.LinesRead, 5);
  // Each occurrence takes a slot of its own: six entries for four different words.
  EXPECT_EQ(rs.WordsFound, 6);
  EXPECT_EQ(rs.WordBytes, 3 + 3 + 3 + 1 + 3 + 1);  // "()" not counted
  EXPECT_EQ(rs.Words.size(), 9u);                   // slots 0 to WordArrayDim
  EXPECT_EQ(rs.Words.Text(7), "");
  EXPECT_EQ(rs.Words.Line(8), 0);
  EXPECT_EQ(rs.CollectStart, "09:00:00");
  EXPECT_EQ(rs.CollectEnd, "09:00:00");
  EXPECT_FALSE(rs.files().IsOpen(kSourceFile));
  // The five lines with their CR LF: 8 + 13 + 2 + 13 + 16.
  EXPECT_EQ(rs.SourceReadPosition, 52);  // every byte of the file
  // Only the words hold string space once the pass is over.
  EXPECT_EQ(rs.Strings.Used(), (3 + 3 + 5 + 1 + 5 + 1) + 6 * StringSpace::kDescriptorBytes);
}

TEST_F(CollectTest, LinesAndWordsOfSmallSources) {
  struct Case {
    std::string name;
    std::string bytes;
    int16_t lines;
    std::vector<Entry> words;
  };
  const Case cases[] = {
      {"empty source", "", 0, {}},
      {"blank lines and comments", "\r\n   \r\n' note\r\nREM\r\n", 4, {{"REM", 4}}},
      {"last line without a line end", "A\r\nB = C", 2, {{"A", 1}, {"B", 2}, {"C", 2}}},
      {"Ctrl-Z in the middle of a line", "A\r\nB C\x1a D\r\nE\r\n", 2, {{"A", 1}, {"B", 2}, {"C", 2}}},
      {"a word twice on line 7", "\r\n\r\n\r\n\r\n\r\n\r\nN = N + 1\r\n", 7, {{"N", 7}, {"N", 7}}},
      {"a 300-letter line is two lines",
       std::string(300, 'q') + "\r\nLAST\r\n", 3,
       {{std::string(255, 'q'), 1}, {std::string(45, 'q'), 2}, {"LAST", 3}}},
      {"Unix line ends", "A\nB\n\nC", 4, {{"A", 1}, {"B", 2}, {"C", 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordsFixture local;
    RunState& state = local.rs;
    local.dir.Put("s.bas", c.bytes);
    ASSERT_TRUE(state.files().OpenInput(kSourceFile, "s.bas"));
    state.WordArrayDim = 10;
    CollectWords(state);
    EXPECT_EQ(state.LinesRead, c.lines);
    EXPECT_EQ(state.WordsFound, static_cast<int16_t>(c.words.size()));
    EXPECT_EQ(testing::TableEntries(state, state.WordsFound), c.words);
  }
}

TEST_F(CollectTest, ExactlyWordArrayDimWordsComplete) {
  Source("A B\r\nC\r\n", 3);
  CollectWords(rs);
  // The dimension itself is still allowed; only the word after it fails.
  EXPECT_EQ(rs.WordsFound, 3);
}

TEST_F(CollectTest, OneWordMoreThanWordArrayDimFailsWith9) {
  Source("A B\r\nC D\r\nE\r\n", 3);
  EXPECT_EQ(FailureOf([&] { CollectWords(rs); }), 9);
  EXPECT_EQ(rs.WordIndex, 4);  // WordArrayDim + 1
  EXPECT_EQ(rs.LineCount, 2);
  EXPECT_EQ(rs.SourceReadPosition, 10);  // both lines with their line ends
}

TEST_F(CollectTest, WordArrayDimBelowOneFailsWith9) {
  for (int16_t dim : {int16_t{0}, int16_t{-5}}) {
    WordsFixture local;
    local.dir.Put("s.bas", "A\r\n");
    ASSERT_TRUE(local.rs.files().OpenInput(kSourceFile, "s.bas"));
    local.rs.WordArrayDim = dim;
    EXPECT_EQ(FailureOf([&] { CollectWords(local.rs); }), 9) << "dimension " << dim;
  }
}

// A source of 250-letter words, one a line: each line leaves 254 bytes of
// string space taken (the word and its descriptor). N such lines leave at
// least 300 bytes free; the line after them cannot.
constexpr int32_t kPerLine = 250 + StringSpace::kDescriptorBytes;
// The division rounds down, so the words of N lines leave between 300 and 553 bytes of kSize: 300
// and a remainder below 254.
constexpr int32_t kLinesThatFit = (StringSpace::kSize - 300) / kPerLine;

std::string LongWordLines(int32_t count) {
  std::string bytes;
  // The letter changes from line to line and starts again at A after 26 lines, so neighbouring
  // words differ.
  for (int32_t i = 0; i < count; ++i) bytes += std::string(250, static_cast<char>('A' + i % 26)) + "\r\n";
  return bytes;
}

TEST_F(CollectTest, LittleStringSpaceLeftAfterALineFailsWith14) {
  // After the N long lines a line with the one-letter word "X" still fits,
  // but leaves fewer than 300 bytes free.
  Source(LongWordLines(kLinesThatFit) + "X\r\nY\r\n", 5000);
  EXPECT_EQ(FailureOf([&] { CollectWords(rs); }), 14);
  EXPECT_EQ(rs.LineCount, kLinesThatFit + 1);
  // With one word a line, slot and line numbers agree. X is already in its slot when the pass
  // fails, so it is the space left that stops it, not the storing.
  EXPECT_EQ(rs.Words.Text(static_cast<size_t>(kLinesThatFit) + 1), "X");
  EXPECT_LT(rs.Strings.Free(), 300);
}

TEST_F(CollectTest, AWordThatNoLongerFitsFailsWith14) {
  Source(LongWordLines(kLinesThatFit + 10), 5000);
  EXPECT_EQ(FailureOf([&] { CollectWords(rs); }), 14);
  EXPECT_EQ(rs.LineCount, kLinesThatFit + 1);
}

TEST_F(CollectTest, TheLinesThatFitComplete) {
  Source(LongWordLines(kLinesThatFit), 5000);
  CollectWords(rs);
  EXPECT_EQ(rs.WordsFound, kLinesThatFit);
  EXPECT_GE(rs.Strings.Free(), 300);
}

TEST_F(CollectTest, MoreThan32767LinesFailWith6) {
  // Each lone CR is an empty line. 32767 is the largest int16_t, and one line more fails with the
  // count still at 32767 instead of wrapping.
  Source(std::string(32767, '\r'), 10);
  CollectWords(rs);
  EXPECT_EQ(rs.LinesRead, 32767);

  WordsFixture local;
  local.dir.Put("s.bas", std::string(32768, '\r'));
  ASSERT_TRUE(local.rs.files().OpenInput(kSourceFile, "s.bas"));
  local.rs.WordArrayDim = 10;
  EXPECT_EQ(FailureOf([&] { CollectWords(local.rs); }), 6);
  EXPECT_EQ(local.rs.LineCount, 32767);
}

TEST_F(CollectTest, StatusLineIsSetUpFirstAndUpdatedAfterEveryLine) {
  Source("A\r\nB C\r\n\r\n");
  testing::CounterRecorder recorder(rs);
  CollectWords(rs);
  // The third line is empty but still moves the line counter, while the word counter stays at 3.
  EXPECT_EQ(recorder.shown, (std::vector<std::string>{"     1", "     2", "     3"}));
  std::string row = std::string(" Line: ") + "     3" + "  Word:" + "      3" + "  Tarnwick collecting words in PROG.BAS";
  row.resize(80, ' ');
  EXPECT_EQ(rs.screen().RowText(25), row);
}

TEST_F(CollectTest, EmptySourceLeavesTheCountersBlank) {
  // The end mark is the first byte, so no line is read and the counter fields keep their blanks
  // instead of showing 0.
  Source("\x1a");
  CollectWords(rs);
  EXPECT_EQ(rs.LinesRead, 0);
  EXPECT_EQ(rs.WordsFound, 0);
  EXPECT_EQ(rs.WordBytes, 0);
  std::string row = std::string(" Line: ") + "      " + "  Word:" + "       " + "  Tarnwick collecting words in PROG.BAS";
  row.resize(80, ' ');
  EXPECT_EQ(rs.screen().RowText(25), row);
}

}  // namespace
}  // namespace tarnwick
