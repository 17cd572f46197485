#include "words/use_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "words/scanner.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::WordsFixture;

struct MarkCase {
  std::string line;
  // Every word the scanner stores, in order, each followed directly by
  // its mark ("@" declared, "*" given a value), separated by blanks.
  std::string marked;
  bool dialect = false;
};

std::string Shown(std::string_view text, uint8_t use) {
  std::string shown(text);
  if (const char mark = MarkCharacter(use); mark != 0) shown += mark;
  return shown;
}

// The line scanned into the word table (as the run of one file does) and
// into a room (as a whole program's does): both give every word its mark.
void ExpectMarks(const MarkCase& c) {
  SCOPED_TRACE("line: " + c.line + (c.dialect ? " (/d)" : ""));
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  testing::FillTable(rs, {}, 200);
  rs.Words.KeepMarks();
  rs.DialectFlag = c.dialect;
  rs.LineCount = 3;
  rs.SourceLine = c.line;
  ScanLineMarked(rs);
  std::string table;
  for (int16_t slot = 1; slot <= rs.WordIndex; ++slot) {
    if (!table.empty()) table += ' ';
    table += Shown(rs.Words.Text(static_cast<size_t>(slot)), rs.Words.Mark(static_cast<size_t>(slot)));
  }
  EXPECT_EQ(table, c.marked) << "word table";

  std::vector<char> room(RoomForWords(c.line.size()));
  std::vector<uint16_t> ends(c.line.size() / 2 + 1);
  std::vector<WordSpan> spans(c.line.size() / 2 + 1);
  const size_t count = ScanLineWordSpans(c.line, room.data(), ends.data(), spans.data()).words;
  std::vector<WordText> texts;
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    texts.push_back(WordText{room.data() + start, ends[i] - start});
    start = (size_t{ends[i]} + 7) & ~size_t{7};
  }
  std::vector<uint8_t> marks(count + 1, 0);
  marks[count] = 0xEE;
  DecideMarks(c.line, spans.data(), texts.data(), count, c.dialect, marks.data());
  std::string program;
  for (size_t i = 0; i < count; ++i) {
    if (!program.empty()) program += ' ';
    program += Shown(texts[i].view(), marks[i]);
  }
  EXPECT_EQ(program, c.marked) << "whole program";
  EXPECT_EQ(marks[count], 0xEE) << "no mark beyond the words";
}

TEST(UseMarks, EveryFormOfTheTable) {
  const std::vector<MarkCase> cases = {
      // Declarations: each name before its AS, not the type, not a bound.
      {"DIM Scores(Top), Name$ AS STRING * 20, B AS Rec", "DIM Scores()@ Top Name$@ AS STRING B@ AS Rec"},
      {"REDIM PRESERVE List$(1 TO N)", "REDIM PRESERVE@ List$()@ TO N"},
      {"GLOBAL Total&, Rate AS SINGLE", "GLOBAL Total&@ Rate@ AS SINGLE"},
      {"LOCAL i AS INTEGER", "LOCAL i@ AS INTEGER"},
      {"STATIC Calls", "STATIC Calls@"},
      {"SHARED Grid(), Size", "SHARED Grid()@ Size@"},
      {"COMMON Flag%", "COMMON Flag%@"},
      {"DIM A(1:10)", "DIM A()@"},
      // Headers: the name and each parameter, not their types.
      {"SUB Report(Title$, BYVAL Count AS INTEGER) STATIC", "SUB Report()@ Title$@ BYVAL@ Count@ AS INTEGER STATIC"},
      {"FUNCTION Area!(W!, H!)", "FUNCTION Area!()@ W!@ H!@"},
      {"SUB Beep2", "SUB Beep2@"},
      {"DEF FNDouble(X) = X * 2", "DEF FNDouble()@ X@ X"},
      {"DEF SEG = Base", "DEF SEG Base"},
      {"DECLARE SUB Report(STRING, INTEGER)", "DECLARE SUB Report()@ STRING INTEGER"},
      {"DECLARE FUNCTION Area!(SINGLE, SINGLE)", "DECLARE FUNCTION Area!()@ SINGLE SINGLE"},
      // A label at the line's start, an equate.
      {"ShowIt:", "ShowIt@"},
      {"  Again: Count = 0", "Again@ Count*"},
      {"%Max = 5", "%Max@"},
      {"Retry : PRINT", "Retry PRINT"},  // a colon not straight after the word: a statement, not a label
      // Values given: assignments at a statement's start.
      {"Total = Total + 1", "Total* Total"},
      {"Scores(Idx) = 5", "Scores()* Idx"},
      {"LET Count = Count - 1", "LET Count* Count"},
      {"X = 1: Y = X: Z(Y) = X", "X* Y* X Z()* Y X"},
      {"IF Ready THEN Go = 1 ELSE Go = 0", "IF Ready THEN Go* ELSE Go*"},
      {"IF A = B THEN 100", "IF A B THEN"},
      {"FOR Row = 1 TO Last", "FOR Row* TO Last"},
      {"INPUT \"Name, age\"; Who$, Age", "INPUT Who$* Age*"},
      {"INPUT #Handle, Rec$, Field(K)", "INPUT Handle Rec$* Field()* K"},
      {"LINE INPUT #1, Text$", "LINE INPUT Text$*"},
      {"LINE INPUT Answer$", "LINE INPUT Answer$*"},
      {"READ First, Rest(Idx)", "READ First* Rest()* Idx"},
      {"INCR Hits", "INCR Hits*"},
      {"DECR Lives, Cost", "DECR Lives* Cost"},
      {"SWAP Left$, Right$", "SWAP Left$* Right$*"},
      {"MID$(Rec$, Col, 1) = \"X\"", "MID$() Rec$* Col"},
      {"Double = Double * 2", "Double* Double"},  // a FUNCTION's own name, assigned inside it
      // Line numbers, and nothing marked where the scanner stores nothing.
      {"10 Count = 1: GOTO 30", "Count* GOTO"},
      {"20 PRINT \"Total = 5\": REM Total = 6", "PRINT REM"},
      {"PRINT Total ' Total = 7", "PRINT Total"},
      {"DATA Total, 5", "DATA"},
      {"PRINT A = B", "PRINT A B"},
      {"LINE (0, 0)-(X, Y)", "LINE X Y"},
      {"CALL Report(Name$, 2)", "CALL Report() Name$"},
      {"FUNCTION = 1", "FUNCTION"},  // the function's value, left unmarked
      {"END SUB", "END SUB"},
  };
  for (const MarkCase& c : cases) ExpectMarks(c);
}

// The words of a line, their spans and texts, as a whole program's scan
// gives them.
struct ScannedLine {
  std::vector<char> room;
  std::vector<uint16_t> ends;
  std::vector<WordSpan> spans;
  std::vector<WordText> texts;
};

ScannedLine ScanForMarks(const std::string& line) {
  ScannedLine scanned{std::vector<char>(RoomForWords(line.size())), std::vector<uint16_t>(line.size() / 2 + 1),
                      std::vector<WordSpan>(line.size() / 2 + 1), {}};
  const size_t count = ScanLineWordSpans(line, scanned.room.data(), scanned.ends.data(), scanned.spans.data()).words;
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    scanned.texts.push_back(WordText{scanned.room.data() + start, scanned.ends[i] - start});
    start = (size_t{scanned.ends[i]} + 7) & ~size_t{7};
  }
  return scanned;
}

// The quick look at a line against the whole rules, on lines made of the
// pieces that decide: names and keywords of the table, "=", "(", ")", ":",
// ",", ";", "#", strings, comments, numbers, blanks.
TEST(UseMarks, QuickLookAgreesWithTheWholeRules) {
  const std::vector<std::string> pieces = {
      "A",   "Total", "%Max", "Arr(", ")",     " ",    "=",   ":",     ",",   ";", "#",    "1",   "10 ", "\"x=y\"",
      "'c", "(",     "DIM ", "IF ",  " THEN ", "ELSE ", "REM ", "DATA ", "FOR ", "INPUT ", "LET ", "SUB ", "MID$(", "\t",
      "b(",  "AS ",  "REGISTER ", "MACRO ", "(1)", "<", ".5"};
  std::mt19937 random(27);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    const size_t length = 1 + random() % 10;
    for (size_t k = 0; k < length; ++k) line += pieces[random() % pieces.size()];
    const ScannedLine scanned = ScanForMarks(line);
    const size_t count = scanned.texts.size();
    for (const bool dialect : {false, true}) {
      std::vector<uint8_t> quick(count + 1, 0), whole(count + 1, 0);
      DecideMarks(line, scanned.spans.data(), scanned.texts.data(), count, dialect, quick.data());
      DecideMarksByTokens(line, scanned.spans.data(), scanned.texts.data(), count, dialect, whole.data());
      ASSERT_EQ(quick, whole) << "line: " << line << (dialect ? " (/d)" : "");
    }
  }
}

// The rows only the later dialect has; without it, the same lines are
// plain statements.
TEST(UseMarks, DialectRowsOnlyUnderTheDialect) {
  const std::vector<MarkCase> cases = {
      {"REGISTER i AS LONG", "REGISTER i@ AS LONG", true},
      {"REGISTER i AS LONG", "REGISTER i AS LONG", false},
      {"INSTANCE Count AS LONG", "INSTANCE Count@ AS LONG", true},
      {"THREADED Slot AS LONG", "THREADED Slot@ AS LONG", true},
      {"CALLBACK FUNCTION DlgProc()", "CALLBACK FUNCTION DlgProc()@", true},
      {"CALLBACK FUNCTION DlgProc()", "CALLBACK FUNCTION DlgProc()", false},
      {"DECLARE CALLBACK FUNCTION DlgProc()", "DECLARE CALLBACK FUNCTION DlgProc()@", true},
      {"MACRO Square(v) = v * v", "MACRO Square()@ v@ v v", true},
      {"MACRO Square(v) = v * v", "MACRO Square() v v v", false},
      {"METHOD Add(BYVAL n AS LONG)", "METHOD Add()@ BYVAL@ n@ AS LONG", true},
      {"PROPERTY GET Size() AS LONG", "PROPERTY GET Size()@ AS LONG", true},
      {"TYPE Point3", "TYPE Point3@", true},
      {"TYPE Point3", "TYPE Point3", false},
      {"UNION Cell", "UNION Cell@", true},
      {"CLASS Stack", "CLASS Stack@", true},
      {"INTERFACE IStack", "INTERFACE IStack@", true},
  };
  for (const MarkCase& c : cases) ExpectMarks(c);
}

// Procedures and labels are defined, the other declarations declare: the
// reports tell them apart, the list writes both as "@".
TEST(UseMarks, DefinitionsAreToldFromDeclarations) {
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  testing::FillTable(rs, {}, 50);
  rs.Words.KeepMarks();
  rs.LineCount = 1;
  rs.SourceLine = "SUB Show(Item)";
  ScanLineMarked(rs);
  rs.SourceLine = "Done: DIM Spare";
  ScanLineMarked(rs);
  ASSERT_EQ(rs.WordIndex, 6);
  EXPECT_EQ(rs.Words.Mark(2), static_cast<uint8_t>(Use::kDefined));   // Show()
  EXPECT_EQ(rs.Words.Mark(3), static_cast<uint8_t>(Use::kDeclared));  // Item
  EXPECT_EQ(rs.Words.Mark(4), static_cast<uint8_t>(Use::kDefined));   // Done
  EXPECT_EQ(rs.Words.Mark(6), static_cast<uint8_t>(Use::kDeclared));  // Spare
}

}  // namespace
}  // namespace tarnwick
