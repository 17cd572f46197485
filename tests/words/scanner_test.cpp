#include "words/scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::FailureOf;
using testing::WordsFixture;

struct ScanCase {
  std::string line;
  std::vector<std::string> words;
  int32_t word_bytes;  // the lengths of the words without any "()"
};

// Scans one line as line 7 into an empty table and checks every stored
// entry, its line number and the byte total.
void ExpectScan(const ScanCase& c) {
  SCOPED_TRACE("line: " + c.line);
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  testing::FillTable(rs, {}, 100);
  rs.LineCount = 7;
  rs.SourceLine = c.line;
  ScanLine(rs);
  ASSERT_EQ(rs.WordIndex, static_cast<int16_t>(c.words.size()));
  for (size_t i = 0; i < c.words.size(); ++i) {
    EXPECT_EQ(rs.Words.Text(i + 1), c.words[i]) << "word " << i + 1;
    EXPECT_EQ(rs.Words.Line(i + 1), 7) << "word " << i + 1;
  }
  EXPECT_EQ(rs.Words.Text(c.words.size() + 1), "");
  EXPECT_EQ(rs.WordBytes, c.word_bytes);
}

// The words of a line as ScanLineWords builds them for a whole program's
// table; each must be followed by zeros up to a multiple of eight.
std::vector<std::string> RoomWordsOf(const std::string& line) {
  std::vector<char> room(RoomForWords(line.size()), '\x55');
  std::vector<uint16_t> ends(line.size() / 2 + 1);
  const size_t count = ScanLineWords(line, room.data(), ends.data()).words;
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    words.emplace_back(room.data() + start, ends[i] - start);
    start = (size_t{ends[i]} + 7) & ~size_t{7};
    for (size_t k = ends[i]; k < start; ++k) EXPECT_EQ(room[k], 0) << "after word " << i << " of " << line;
  }
  return words;
}

// Both ways of taking a line's words, on lines of every length up to 40 made
// of the bytes that decide (letters, digits, points, hashes, each separator,
// quotes and apostrophes, a byte above 127): the same words in the same order,
// and the same count of their bytes.
TEST(ScanLine, WordsForAWholeProgramAreTheWordsOfTheTable) {
  const std::string bytes = std::string("aZ9.#$%&!_ \t=<>*/-+\\,;:()\"'\xe9") + "DATAREM";
  std::mt19937 random(2026);
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string line;
    const size_t length = static_cast<size_t>(trial % 41);
    for (size_t k = 0; k < length; ++k) line += bytes[random() % bytes.size()];
    testing::FillTable(rs, {}, 100);
    rs.WordIndex = 0;
    rs.WordBytes = 0;
    rs.SourceLine = line;
    ScanLine(rs);
    std::vector<std::string> table;
    for (int i = 1; i <= rs.WordIndex; ++i) table.emplace_back(rs.Words.Text(static_cast<size_t>(i)));
    ASSERT_EQ(RoomWordsOf(line), table) << "line: " << line;
    // Their bytes counted alike, without the "()" after a word.
    std::vector<char> room(RoomForWords(line.size()));
    std::vector<uint16_t> ends(line.size() / 2 + 1);
    ASSERT_EQ(ScanLineWords(line, room.data(), ends.data()).bytes, static_cast<size_t>(rs.WordBytes)) << "line: " << line;
  }
}

TEST(ScanLine, ExampleLines) {
  const ScanCase cases[] = {
      {"PRINT \"Hello, world\": X = 1", {"PRINT", "X"}, 6},
      {"DIM Arr(10), B%(5)", {"DIM", "Arr()", "B%()"}, 8},
      {"A$ = LEFT$ (B$, 1)", {"A$", "LEFT$", "B$"}, 9},
      {"X = Y 'comment", {"X", "Y"}, 2},
      {"X = Y: REM comment", {"X", "Y", "REM"}, 5},
      {"REMARK = 1", {"REMARK"}, 6},
      {"data 1, two, 3", {"data"}, 4},
      {"10 GOSUB 100", {"GOSUB"}, 5},
      {"PRINT #1, A$", {"PRINT", "A$"}, 7},
      {"Y# = 1.5#", {"Y#", "#"}, 3},
      {"X = 10%", {"X", "%"}, 2},
      {"Z = 1E+5", {"Z", "E"}, 2},
      {"Z = 1D3", {"Z", "D3"}, 3},
      {"X = &H1F", {"X", "&H1F"}, 5},
      {"A = B^2", {"A", "B^2"}, 4},
      {"A[1] = 2", {"A[1]"}, 4},
      {"PRINT\"x\"Y", {"PRINTY"}, 6},
      {"IF A$=\"Y\"THEN 10", {"IF", "A$", "THEN"}, 8},
      {"X = .5", {"X"}, 1},
      {"A.B = 1", {"A.B"}, 3},
      {"Start: GOTO Start", {"Start", "GOTO", "Start"}, 14},
      {"%Max = 5", {"%Max"}, 4},
      {"PRINT \"it's\"", {"PRINT"}, 5},
      {"x=1:rem", {"x", "rem"}, 4},
      {"REM(", {"REM()"}, 3},
      {"", {}, 0},
      {"' only a comment", {}, 0},
      {"   ' a comment after blanks", {}, 0},
  };
  for (const ScanCase& c : cases) ExpectScan(c);
}

// Further consequences of the three flags and the character classes.
TEST(ScanLine, FlagAndClassRules) {
  const ScanCase cases[] = {
      // A point between words starts a number even inside a string
      // literal, and a "#" in a number is a word character.
      {"PRINT \".\"#", {"PRINT", "#"}, 6},
      {"PRINT \"a\"#", {"PRINT"}, 5},
      // Inside a string literal points and hashes in a word are skipped.
      {"A\".#\"B", {"AB"}, 2},
      // A number's characters never start a word; the letter after it does.
      {".5A", {"A"}, 1},
      {"1#", {"#"}, 1},
      {"#1", {}, 0},
      {"A.5", {"A.5"}, 3},
      // "(" inside an open string literal is skipped, but the finish still
      // sees it as the character at which the scan ended.
      {"A\"(", {"A()"}, 1},
      {"FN Total(x)", {"FN", "Total()", "x"}, 8},
      {"DATA(1)", {"DATA()"}, 4},
      {"Rem:x = 1", {"Rem"}, 3},
      {"PRINT \"open string", {"PRINT"}, 5},
      // Tab and CR separate; line feed and other controls, 127 and the
      // high bytes are word characters.
      {"A\tB\rC", {"A", "B", "C"}, 3},
      {"A\nB", {"A\nB"}, 3},
      {"\x84x\x7f", {"\x84x\x7f"}, 3},
      {"@a?b^c{d}e|f~g`h!i", {"@a?b^c{d}e|f~g`h!i"}, 18},
      // A "[" at the end of a line directly after a word is stored as it
      // stands: brackets are word characters and no "[]" is appended.
      {"X = A[", {"X", "A["}, 3},
      {"X = [", {"X", "["}, 2},
  };
  for (const ScanCase& c : cases) ExpectScan(c);
}

TEST(ScanLine, ALongLineGivenDirectlyScansWhole) {
  // 90 words each stored with "()": the stored texts are longer than the
  // line itself. And one word of 400 bytes, longer than any source line.
  std::string line;
  std::vector<std::string> words;
  for (int i = 0; i < 90; ++i) {
    line += "A(";
    words.push_back("A()");
  }
  line += std::string(400, 'z');
  words.push_back(std::string(400, 'z'));
  ExpectScan({line, words, 90 + 400});
}

TEST(ScanLine, StoringIntoAFullTableFailsWith9) {
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  testing::FillTable(rs, {}, 2);
  rs.LineCount = 3;
  rs.SourceLine = "A B C";
  EXPECT_EQ(FailureOf([&] { ScanLine(rs); }), 9);
  EXPECT_EQ(rs.WordIndex, 3);  // WordArrayDim + 1
  EXPECT_EQ(rs.Words.Text(1), "A");
  EXPECT_EQ(rs.Words.Text(2), "B");
}

TEST(ScanLine, AFullTableOf32767SlotsFailsWith9NotOverflow) {
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  testing::FillTable(rs, {}, 32767);
  rs.WordIndex = 32767;
  rs.SourceLine = "ONE";
  EXPECT_EQ(FailureOf([&] { ScanLine(rs); }), 9);
  EXPECT_EQ(rs.WordIndex, 32767);
}

TEST(ScanLine, EveryStoredWordTakesStringSpace) {
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  testing::FillTable(rs, {}, 10);
  const int32_t before = rs.Strings.Used();
  rs.SourceLine = "Arr(1) = B";
  ScanLine(rs);
  // "Arr()" is five bytes and "B" one, each with its descriptor.
  EXPECT_EQ(rs.Strings.Used() - before, 5 + 1 + 2 * StringSpace::kDescriptorBytes);

  // Leaves room for a text of two bytes and its descriptor, no more.
  rs.Strings.Take(rs.Strings.Free() - 2 * StringSpace::kDescriptorBytes - 2);
  rs.SourceLine = "AB ABC";
  EXPECT_EQ(FailureOf([&] { ScanLine(rs); }), 14);
  EXPECT_EQ(rs.Words.Text(3), "AB");
}

}  // namespace
}  // namespace tarnwick
