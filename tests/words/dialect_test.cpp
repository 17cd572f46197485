// The dialect of the Windows compilers (/d): the scanner's underscore, the
// added reserved words, and the names a program declares.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "words/declared_names.h"
#include "words/reserved_words.h"
#include "words/scanner.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::WordsFixture;

// The words of one line as the run's table stores them, in a dialect.
std::vector<std::string> TableWordsOf(const std::string& line, bool dialect) {
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  testing::FillTable(rs, {}, 100);
  rs.DialectFlag = dialect;
  rs.LineCount = 3;
  rs.SourceLine = line;
  ScanLine(rs);
  std::vector<std::string> words;
  for (int i = 1; i <= rs.WordIndex; ++i) words.emplace_back(rs.Words.Text(static_cast<size_t>(i)));
  return words;
}

std::vector<std::string> RoomWordsOf(const std::string& line, Dialect dialect) {
  std::vector<char> room(RoomForWords(line.size()), '\x55');
  std::vector<uint16_t> ends(line.size() / 2 + 1);
  const size_t count = ScanLineWords(line, room.data(), ends.data(), dialect).words;
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    words.emplace_back(room.data() + start, ends[i] - start);
    start = (size_t{ends[i]} + 7) & ~size_t{7};
  }
  return words;
}

struct DialectCase {
  std::string line;
  std::vector<std::string> with_d;
  std::vector<std::string> without_d;
};

TEST(DialectScan, UnderscoresAreWordCharactersAndTheContinuationIsNoWord) {
  const DialectCase cases[] = {
      // At the line's start and end, before "(", in an equate, with type
      // suffixes.
      {"_start = 1", {"_start"}, {"start"}},
      {"x = last_", {"x", "last_"}, {"x", "last"}},
      {"CALL My_Sub(a_b)", {"CALL", "My_Sub()", "a_b"}, {"CALL", "My", "Sub()", "a", "b"}},
      {"%WM_COMMAND = 273", {"%WM_COMMAND"}, {"%WM", "COMMAND"}},
      {"g_lng_Count& = s_Name$ + n_1%", {"g_lng_Count&", "s_Name$", "n_1%"},
       {"g", "lng", "Count&", "s", "Name$", "n", "%"}},
      {"x_y# = 1", {"x_y#"}, {"x", "y#"}},
      // The continuation: lone, after a blank, a comma or "(", before a
      // comment, the line's end, a blank or a tab; a row of them alike.
      {"a = b + _", {"a", "b"}, {"a", "b"}},
      {"a = b + _ ' goes on", {"a", "b"}, {"a", "b"}},
      {"a = b + _' goes on", {"a", "b"}, {"a", "b"}},
      {"CALL f(a,_", {"CALL", "f()", "a"}, {"CALL", "f()", "a"}},
      {"CALL f(_\t", {"CALL", "f()"}, {"CALL", "f()"}},
      {"DECLARE x LIB \"u\" ______", {"DECLARE", "x", "LIB"}, {"DECLARE", "x", "LIB"}},
      {"_", {}, {}},
      // Not a continuation: an underscore in a word, or before a name.
      {"a _b", {"a", "_b"}, {"a", "b"}},
      {"a __(1)", {"a", "__()"}, {"a"}},
      // After a number the underscore ends it, then reads as between words.
      {"x = 5_", {"x"}, {"x"}},
      {"x = 5_y", {"x", "_y"}, {"x", "y"}},
      // Strings, comments, DATA and REM as ever.
      {"PRINT \"a_b\" ' c_d", {"PRINT"}, {"PRINT"}},
      {"rem_x = 1: REM a_b", {"rem_x", "REM"}, {"rem"}},
  };
  for (const DialectCase& c : cases) {
    SCOPED_TRACE("line: " + c.line);
    EXPECT_EQ(TableWordsOf(c.line, true), c.with_d);
    EXPECT_EQ(TableWordsOf(c.line, false), c.without_d);
    EXPECT_EQ(RoomWordsOf(c.line, Dialect::kWindows), c.with_d);
  }
}

// Both ways of taking a line's words agree in the dialect too, on lines of
// the bytes that decide, underscores among them.
TEST(DialectScan, WordsForAWholeProgramAreTheWordsOfTheTable) {
  const std::string bytes = "aZ9.#$%&_ _\t=(),'\"";
  std::mt19937 random(26);
  for (int trial = 0; trial < 5000; ++trial) {
    std::string line;
    for (int k = trial % 30; k > 0; --k) line += bytes[random() % bytes.size()];
    ASSERT_EQ(RoomWordsOf(line, Dialect::kWindows), TableWordsOf(line, true)) << "line: " << line;
  }
}

TEST(LaterReservedWords, GroupsHoldWhatTheyName) {
  struct Group {
    std::string what, first, last;
  };
  // Written in the table in alphabetical order within a group; the first
  // and last of each group are checked here at the boundaries.
  const Group expected[] = {
      {"statements and functions", "ACODE$", "WRAP$"},
      {"data types", "ASCIIZ", "WSTRINGZ"},
      {"declarations", "ALIAS", "UNION"},
      {"dialogs and graphics", "ADD", "XPRINT"},
      {"pseudo-variables", "%DEF", "EXE.PATH$"},
      {"metastatements", "ALIGN", "VERSIONINFO"},
  };
  const auto groups = LaterReservedWords();
  ASSERT_EQ(groups.size(), std::size(expected));
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(expected[g].what);
    EXPECT_EQ(groups[g].what, expected[g].what);
    ASSERT_FALSE(groups[g].entries.empty());
    EXPECT_EQ(groups[g].entries.front(), expected[g].first);
    EXPECT_EQ(groups[g].entries.back(), expected[g].last);
    for (size_t i = 1; i < groups[g].entries.size(); ++i) {
      EXPECT_LT(groups[g].entries[i - 1], groups[g].entries[i]);
    }
  }
}

// Every entry of the added table, and the two at the edges of each group,
// in both forms and any case: reserved with /d only; its neighbours (one
// byte more, one less) are not reserved unless they are entries too.
TEST(LaterReservedWords, EachEntryIsReservedInTheDialectOnlyAndItsNeighboursAreNot) {
  std::vector<std::string> all;
  for (const LaterWordGroup& group : LaterReservedWords()) {
    for (std::string_view entry : group.entries) all.emplace_back(entry);
  }
  const auto entry = [&](const std::string& w) {
    for (const std::string& e : all) {
      if (e == w) return true;
    }
    for (const ReservedWordGroup& group : ReservedWordList()) {
      for (std::string_view e : group.entries) {
        if (e == w) return true;
      }
    }
    return false;
  };
  for (const std::string& word : all) {
    SCOPED_TRACE(word);
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const std::string& form : {word, word + "()", lower, lower + "()"}) {
      EXPECT_TRUE(IsReservedWord(form, Dialect::kWindows)) << form;
      EXPECT_FALSE(IsReservedWord(form, Dialect::kDos)) << form;
    }
    const std::string longer = word + "X";
    const std::string shorter = word.substr(0, word.size() - 1);
    EXPECT_EQ(IsReservedWord(longer, Dialect::kWindows), entry(longer)) << longer;
    EXPECT_EQ(IsReservedWord(shorter, Dialect::kWindows), entry(shorter)) << shorter;
  }
}

TEST(LaterReservedWords, TheDialectKeepsThe335AsTheyAre) {
  struct Case {
    std::string word;
    bool reserved;
  };
  const Case cases[] = {
      {"PRINT", true}, {"print", true}, {"ABS()", true}, {"ABS", false}, {"GET", true}, {"GET()", true},
      {"LEFT$()", true}, {"LEFT$", false}, {"FNTotal()", false},
      // Defined by the program, never reserved.
      {"PBMAIN", false}, {"PBMAIN()", false}, {"WINMAIN()", false}, {"PBLIBMAIN", false},
      // Common names the table leaves alone.
      {"SIZE", false}, {"LABEL", false}, {"$CRLF", false},
      // The longest entries, and one byte more.
      {"CALLSTKCOUNT", true}, {"CALLSTKCOUNTS", false}, {"PRODUCTVERSION()", true},
      {"PRODUCTVERSIONS", false}, {"STRREVERSE$()", true}, {"CB.HNDL", true}, {"CB.HNDLX", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedWord(c.word, Dialect::kWindows), c.reserved) << c.word;
  for (const ReservedWordGroup& group : ReservedWordList()) {
    for (std::string_view e : group.entries) {
      if (e.find(' ') != std::string_view::npos) continue;
      EXPECT_TRUE(IsReservedWord(e, Dialect::kWindows)) << e;
    }
  }
}


std::vector<std::string> Upper(const std::vector<std::string_view>& names) {
  std::vector<std::string> upper;
  for (std::string_view name : names) upper.push_back(UpperCase(name));
  return upper;
}

std::vector<std::string> DeclaredIn(const std::vector<std::string>& lines) {
  DeclaredNameReader reader;
  std::vector<std::string_view> names;
  std::vector<std::vector<std::string>> words;  // kept while the names point into them
  for (const std::string& line : lines) words.push_back(RoomWordsOf(line, Dialect::kWindows));
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto word_at = [&](size_t k) { return std::string_view(words[i][k]); };
    reader.Read(lines[i], words[i].size(), word_at, names);
  }
  return Upper(names);
}

struct DeclarationCase {
  std::vector<std::string> lines;
  std::vector<std::string> names;
};

TEST(DeclaredNames, TheWordsThatDeclarationsDefine) {
  const DeclarationCase cases[] = {
      {{"FUNCTION PBMAIN () AS LONG"}, {"PBMAIN"}},
      {{"CALLBACK FUNCTION Dlg_Proc() AS LONG"}, {"DLG_PROC"}},
      {{"DECLARE SUB Show LIB \"x.dll\" ALIAS \"ShowA\" (BYVAL n AS LONG)"}, {"SHOW"}},
      {{"SUB Fill(BYVAL Text AS STRING, OPTIONAL BYREF n() AS LONG, q AS DWORD) EXPORT"},
       {"FILL", "TEXT", "N", "Q"}},
      {{"MACRO FUNCTION Twice(x) = (x) * 2"}, {"TWICE", "X"}},
      {{"MACRO Style = 5"}, {"STYLE"}},
      {{"PROPERTY GET Caption() AS STRING"}, {"CAPTION"}},
      {{"CLASS METHOD Reset_All()"}, {"RESET_ALL"}},
      {{"TYPE Rect_T", "  Width AS LONG", "  Cells(10) AS BYTE", "END TYPE", "Depth AS LONG"},
       {"RECT_T", "WIDTH", "CELLS"}},
      {{"LOCAL a, b() AS LONG, State AS STRING * 20"}, {"A", "B", "STATE"}},
      {{"DIM arr(1 TO 10, LBOUND(x) TO 5) AS LONG, Handle AS DWORD"}, {"ARR", "HANDLE"}},
      {{"REDIM PRESERVE Items(n)"}, {"ITEMS"}},
      {{"GLOBAL g_x AS LONG: LOCAL Focus AS LONG"}, {"G_X", "FOCUS"}},
      {{"STATIC s AS LONG", "REGISTER r AS LONG", "INSTANCE i AS LONG", "THREADED t AS LONG"},
       {"S", "R", "I", "T"}},
      // Nothing declared.
      {{"FUNCTION = ISTRUE(x)", "END FUNCTION", "EXIT SUB", "#DIM ALL", "TYPE SET a = b"}, {}},
      {{"x = 1 ' LOCAL y AS LONG", "PRINT \"DIM z\"", "REM LOCAL w"}, {}},
      {{"OPEN f FOR INPUT AS #1", "LOCAL i AS LONG: FOR i = 1 TO 10"}, {"I"}},
      // A declaration continued: its next line starts inside it.
      {{"DECLARE FUNCTION f LIB \"u\" _", "   ALIAS \"f\" () AS LONG", "UNION u", "EXPORT AS LONG"}, {"F", "U", "EXPORT"}},
      {{"SUB g(a AS LONG, _ ' more", "     b AS LONG)"}, {"G", "A"}},
  };
  for (const DeclarationCase& c : cases) {
    SCOPED_TRACE(c.lines.front());
    EXPECT_EQ(DeclaredIn(c.lines), c.names);
  }
}

// The lines passed over by their first word alone are lines that, read
// whole, declare nothing, and a declaration of one variable declares, read
// whole, the scanner's word taken for it: random lines of the bytes and
// words that decide, read both ways, give the same names.
TEST(DeclaredNames, LinesPassedOverDeclareNothing) {
  const std::vector<std::string> pieces = {"SUB ", "dim ", "Local ", "x", "AS ", "as", "(", ")", ",", ":", " ",
                                           "=", "_", "a_b ", "\"s\" ", "TYPE ", "FUNCTION", "REDIM ", "PRESERVE ",
                                           "'", "END ", "union ", "#", "5", "LOCAL x AS LONG", "REDIM PRESERVE a(1)",
                                           "GLOBAL ", "%e "};
  std::mt19937 random(7);
  for (int trial = 0; trial < 20000; ++trial) {
    std::vector<std::string> lines(3);
    for (std::string& line : lines) {
      for (int k = static_cast<int>(random() % 8); k > 0; --k) line += pieces[random() % pieces.size()];
      // (An underscore before a comment is the continuation only to a
      // line read whole.)
      if (line.find('\'') != std::string::npos && line.find('_') != std::string::npos) line.clear();
    }
    DeclaredNameReader whole;
    std::vector<std::string_view> read_whole;
    for (const std::string& line : lines) whole.ReadWhole(line, read_whole);
    ASSERT_EQ(DeclaredIn(lines), Upper(read_whole)) << lines[0] << " | " << lines[1] << " | " << lines[2];
  }
}

// Under /d the filter keeps every occurrence of a reserved word that the
// program declares, in either form, and only under /d.
TEST(DeclaredNames, TheFilterKeepsAReservedWordTheProgramDeclares) {
  for (const bool dialect : {false, true}) {
    WordsFixture fixture;
    RunState& rs = fixture.rs;
    rs.DialectFlag = dialect;
    testing::FillTable(rs, {{"Text", 1}, {"DWORD", 1}, {"TEXT", 4}, {"Text()", 5}, {"LONG", 6}, {"PRINT", 6}}, 20);
    rs.WordsFound = 6;
    std::vector<std::string_view> declared = {"Text", "LONG_X"};
    if (dialect) NoteDeclaredReservedNames(declared, rs.DeclaredReservedNames);
    FilterReservedWords(rs);
    std::vector<std::string> kept;
    for (int i = 1; i <= rs.NonReservedCount; ++i) kept.emplace_back(rs.Words.Text(static_cast<size_t>(i)));
    if (dialect) {
      EXPECT_EQ(kept, (std::vector<std::string>{"Text", "TEXT", "Text()"}));
      EXPECT_EQ(rs.DeclaredReservedNames, (std::set<std::string, std::less<>>{"TEXT"}));
    } else {
      EXPECT_EQ(kept, (std::vector<std::string>{"Text", "DWORD", "TEXT", "Text()", "LONG"}));
    }
  }
}

}  // namespace
}  // namespace tarnwick
