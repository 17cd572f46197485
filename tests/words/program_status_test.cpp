#include "words/program_status.h"

#include <gtest/gtest.h>

#include <string>

#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::WordsFixture;

std::string PadRow(std::string text) {
  text.resize(Screen::kCols, ' ');
  return text;
}

class ProgramStatusTest : public ::testing::Test {
 protected:
  ProgramStatusTest() {
    screen.Color(rs.FgColor, rs.BgColor);
    screen.Clear();
  }
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  Screen& screen = rs.screen();
};

// The row after the last update, whatever came between: counters of any
// size, a field widened by a wide one and what follows it moved, in the
// status line's colours (the normal ones swapped).
TEST_F(ProgramStatusTest, RowShowsTheLastUpdateWhenTheScreenIsRead) {
  struct Case {
    Pass pass;
    const char* file;
    int64_t first;
    int64_t second;
    const char* row;
  };
  const Case cases[] = {
      {Pass::kCollecting, "inc.bi", 5, 12, " Line:      5  Word:     12  Tarnwick collecting words in INC.BI"},
      {Pass::kCollecting, "prog.bas", 100000, 5, " Line: 100,000  Word:      5  Tarnwick collecting words in PROG.BAS"},
      {Pass::kCollecting, "prog.bas", 7, 12345678, " Line:      7  Word:12,345,678  Tarnwick collecting words in PROG.BAS"},
      {Pass::kWriting, "prog.tw", 1, 32768, " Page:      1  Word: 32,768  Tarnwick writing words to    PROG.TW"},
  };
  for (const Case& c : cases) {
    ProgramStatusLine status(rs, c.pass);
    status.Update(0, 0);
    status.Name(c.file);
    for (int64_t k = 1; k <= 3; ++k) status.Update(c.first / k, c.second / k);  // only the last counts
    status.Update(c.first, c.second);
    EXPECT_EQ(screen.RowText(Screen::kRows), PadRow(c.row)) << c.row;
    EXPECT_EQ(screen.At(Screen::kRows, 2).fg, rs.BgColor & 31);
    EXPECT_EQ(screen.At(Screen::kRows, 2).bg, rs.FgColor & 7);
  }
}

// A counter that widened its field and then fits it again: the row moves
// back, every label and the title where the fields put them; and while the
// counters fit, text written on the row beside the fields stays.
TEST_F(ProgramStatusTest, RowMovesBackWhenTheCountersFitAgain) {
  ProgramStatusLine status(rs, Pass::kCollecting);
  status.Update(100000, 5);
  status.Name("prog.bas");
  EXPECT_EQ(screen.RowText(Screen::kRows), PadRow(" Line: 100,000  Word:      5  Tarnwick collecting words in PROG.BAS"));
  status.Update(7, 5);
  EXPECT_EQ(screen.RowText(Screen::kRows), PadRow(" Line:      7  Word:      5  Tarnwick collecting words in PROG.BAS"));
  screen.Locate(Screen::kRows, 75);
  screen.Write("xy");
  status.Update(8, 6);
  EXPECT_EQ(screen.RowText(Screen::kRows),
            PadRow(" Line:      8  Word:      6  Tarnwick collecting words in PROG.BAS        xy"));
}

}  // namespace
}  // namespace tarnwick
