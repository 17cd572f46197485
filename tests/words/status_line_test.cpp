/*
 * Checks how row 25 of the screen is set up, filled with counters and left for the next pass,
 * together with the row clearing and the cursor stack that go with it. The tests mostly follow one
 * path: ShowStatusLine writes the labels, title and file name, the test sets counters in the
 * RunState, UpdateStatusLine puts them in the row, and the screen is read back. One longer test
 * plays the same steps on two screens, with UpdateStatusLine on one and the plain UpdateAtOnce on
 * the other, and compares the results cell by cell. The last tests take the cursor stack to its
 * limits of ten entries and none.
 */
#include "words/status_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/text_layout.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

using testing::FailureOf;
using testing::WordsFixture;

// RowText gives all 80 columns, so an expected row written without its trailing blanks is filled
// up here before it is compared.
std::string PadRow(std::string text) {
  text.resize(80, ' ');
  return text;
}

class StatusLineTest : public ::testing::Test {
 protected:
  StatusLineTest() {
    // Both names are in lower case while the expected rows have them in upper case, so a
    // comparison of the whole row covers the conversion too.
    rs.SourceBaseName = "prog.bas";
    rs.ListBaseName = "prog.tw";
    screen.Color(rs.FgColor, rs.BgColor);
    screen.Clear();
  }
  // The fixture must stay declared before the two references: members are initialised in the order
  // of declaration, and both references reach into it.
  WordsFixture fixture;
  RunState& rs = fixture.rs;
  Screen& screen = rs.screen();
};

TEST_F(StatusLineTest, CollectingRowWithFiveLinesAndTwelveWords) {
  ShowStatusLine(rs, Pass::kCollecting);
  rs.LineCount = 5;
  rs.WordIndex = 12;
  UpdateStatusLine(rs, Pass::kCollecting);
  // Column 1 blank, "Line:" 2-6, blank, "     5" 8-13, blanks 14-15, "Word:"
  // 16-20, "     12" 21-27, blanks 28-29, the title from 30, the name
  // in upper case from 59.
  EXPECT_EQ(screen.RowText(25),
            PadRow(std::string(" Line:") + " " + "     5" + "  " + "Word:" + "     12" + "  " +
                   "Tarnwick collecting words in " + "PROG.BAS"));
}

TEST_F(StatusLineTest, EveryPassShowsItsLabelsTitleNameAndCounters) {
  struct Case {
    Pass pass;
    std::string row;
  };
  // The counters are set once for all four passes, since each pass picks its own. 32767 is the
  // largest int16_t and, as "32,767", fills the six columns of the first field.
  rs.LineCount = 1000;
  rs.WordIndex = 32767;
  rs.KeptCount = 32767;
  rs.SortPassNumber = 999;
  rs.PageNumber = 7;
  rs.UniqueWordsPrinted = 1234;
  const Case cases[] = {
      {Pass::kCollecting, " Line:  1,000  Word: 32,767  Tarnwick collecting words in PROG.BAS"},
      {Pass::kComparing, " Word: 32,767                Tarnwick comparing words in  PROG.BAS"},
      {Pass::kSorting, " Pass:    999                Tarnwick sorting words in    PROG.BAS"},
      {Pass::kWriting, " Page:      7  Word:  1,234  Tarnwick writing words to    PROG.TW"},
  };
  // The passes share one screen, so each set-up must also wipe what the one before left: the
  // "Word: 32,767" of the collecting row has to be blank in the comparing row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ShowStatusLine(rs, c.pass);
    UpdateStatusLine(rs, c.pass);
    EXPECT_EQ(screen.RowText(25), PadRow(c.row));
  }
}

TEST_F(StatusLineTest, SetUpLeavesCounterFieldsBlankAndErasesThePreviousPass) {
  ShowStatusLine(rs, Pass::kCollecting);
  rs.LineCount = 40;
  rs.WordIndex = 300;
  UpdateStatusLine(rs, Pass::kCollecting);
  ShowStatusLine(rs, Pass::kSorting);
  EXPECT_EQ(screen.RowText(25), PadRow(" Pass:                       Tarnwick sorting words in    PROG.BAS"));
}

TEST_F(StatusLineTest, TheRowShowsTheCountersAndColoursOfTheLastUpdate) {
  ShowStatusLine(rs, Pass::kCollecting);
  rs.LineCount = 5;
  rs.WordIndex = 12;
  UpdateStatusLine(rs, Pass::kCollecting);
  // Counters and colours that change after the update, before anyone
  // looks, do not reach the row: it shows what the update wrote.
  rs.LineCount = 6;
  rs.WordIndex = 40;
  const int16_t fg = rs.FgColor;
  const int16_t bg = rs.BgColor;
  rs.FgColor = 7;
  rs.BgColor = 0;
  EXPECT_EQ(screen.RowText(25).substr(0, 29), " Line:      5  Word:     12  ");
  // Columns 13 and 27 hold the last digit of each counter. The colours are swapped, and a
  // background keeps only the low three bits of the colour, so a foreground of 14 becomes
  // background 6.
  EXPECT_EQ(screen.At(25, 13).fg, bg);
  EXPECT_EQ(screen.At(25, 13).bg, fg & 7);
  EXPECT_EQ(screen.At(25, 27).fg, bg);
}

TEST_F(StatusLineTest, EveryChangeTheScreenReportsShowsTheNewestCounters) {
  // What a terminal draws whenever the screen tells it of a change: it must
  // never be an older count than the last update's.
  std::vector<std::string> drawn;
  ShowStatusLine(rs, Pass::kCollecting);
  // Set only after ShowStatusLine, so that the blank fields of the set-up are not recorded. The 20
  // characters from offset 7 are columns 8-27, from the first counter to the end of the second.
  screen.SetChangeListener([&] { drawn.push_back(screen.RowText(25).substr(7, 20)); });
  for (int16_t line = 1; line <= 3; ++line) {
    rs.LineCount = line;
    rs.WordIndex = static_cast<int16_t>(2 * line);
    UpdateStatusLine(rs, Pass::kCollecting);
    // Without a reported change the loop below would compare nothing and still pass.
    ASSERT_FALSE(drawn.empty());
    for (const std::string& row : drawn) {
      EXPECT_EQ(row, "     " + std::to_string(line) + "  Word:      " + std::to_string(2 * line));
    }
    drawn.clear();
  }
  // The listener holds a reference to the local drawn, which is destroyed before the screen is, so
  // it is taken off first.
  screen.SetChangeListener(nullptr);
}

TEST_F(StatusLineTest, CountersSurviveTheTextAreaScrollingBeneathThem) {
  ShowStatusLine(rs, Pass::kWriting);
  rs.PageNumber = 3;
  rs.UniqueWordsPrinted = 77;
  UpdateStatusLine(rs, Pass::kWriting);
  screen.Locate(24, 1);
  for (int i = 0; i < 30; ++i) {
    screen.Write("echoed line");
    screen.EndLine();
  }
  EXPECT_EQ(screen.RowText(25).substr(0, 29), " Page:      3  Word:     77  ");
  // The EndLine after the last text scrolls it up from row 24, which is why it is looked for in
  // row 23.
  EXPECT_EQ(screen.RowText(23).substr(0, 11), "echoed line");
}

// UpdateStatusLine as its steps stand, writing the counters at once: the
// plain way that keeping them for later must agree with.
void UpdateAtOnce(RunState& rs, Pass pass) {
  Screen& screen = rs.screen();
  const bool two = pass == Pass::kCollecting || pass == Pass::kWriting;
  const int16_t first = pass == Pass::kCollecting  ? rs.LineCount
                        : pass == Pass::kComparing ? rs.KeptCount
                        : pass == Pass::kSorting   ? rs.SortPassNumber
                                                   : rs.PageNumber;
  const int16_t second = pass == Pass::kCollecting ? rs.WordIndex : rs.UniqueWordsPrinted;
  // The position is saved before the first Locate, so that PopCursor can return to where the
  // caller was writing.
  PushCursor(rs);
  screen.Locate(25, 8);
  screen.Color(rs.BgColor, rs.FgColor);
  screen.Write(FormatMask(first, "#####,"));
  if (two) {
    screen.Locate(25, 21);
    screen.Write(FormatMask(second, "######,"));
  }
  // Without this, text written after the update would come out in the reversed colours.
  screen.Color(rs.FgColor, rs.BgColor);
  PopCursor(rs);
}

// The same steps on two screens, one updated by UpdateStatusLine and one at
// once, and only then looked at: every cell, the cursor and the colours
// must be the same.
TEST(StatusLineUpdates, KeptCountersShowWhatWritingThemAtOnceShows) {
  using Step = std::function<void(RunState&, void (*update)(RunState&, Pass))>;
  // The steps capture by value because they run after these helpers have returned. Each is handed
  // the update function to call, so one list of steps can drive both screens.
  const auto count = [](int16_t line, int16_t word) {
    return Step([=](RunState& rs, void (*update)(RunState&, Pass)) {
      rs.LineCount = line;
      rs.WordIndex = word;
      update(rs, Pass::kCollecting);
    });
  };
  const auto show = [](Pass pass) { return Step([=](RunState& rs, auto) { ShowStatusLine(rs, pass); }); };
  const auto write_at = [](int row, int column, std::string text) {
    return Step([=](RunState& rs, auto) {
      rs.screen().Locate(row, column);
      rs.screen().Write(text);
    });
  };
  const Step scroll = [](RunState& rs, auto) {
    rs.screen().Locate(24, 1);
    for (int i = 0; i < 3; ++i) rs.screen().EndLine();
  };
  const Step clear = [](RunState& rs, auto) { rs.screen().Clear(); };
  // Going from 12 down to 1 crosses from two digits to one, where a digit of an older number could
  // be left standing.
  const Step sort_passes = [](RunState& rs, void (*update)(RunState&, Pass)) {
    for (int16_t pass = 12; pass >= 1; --pass) {
      rs.SortPassNumber = pass;
      update(rs, Pass::kSorting);
    }
  };
  const Step page = [](RunState& rs, void (*update)(RunState&, Pass)) {
    rs.PageNumber = 2;
    rs.UniqueWordsPrinted = 1000;
    update(rs, Pass::kWriting);
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
  };
  // The order of the steps matters: in the third case "xy" at column 10 falls inside the first
  // field and is overwritten by the next count, while "z" at column 25 comes after the last count
  // and must stay in the second field.
  const Case cases[] = {
      {"many updates, one look", {show(Pass::kCollecting), count(1, 2), count(999, 32767), count(1000, 1001)}},
      {"fewer digits after more", {show(Pass::kCollecting), count(32767, 32767), count(5, 0)}},
      {"text beside and over the fields",
       {show(Pass::kCollecting), count(7, 9), write_at(25, 10, "xy"), count(8, 10), write_at(25, 25, "z"),
        write_at(3, 8, "row 3")}},
      {"scrolled beneath", {show(Pass::kWriting), page, scroll, write_at(24, 1, "last")}},
      {"the next pass erases the last", {show(Pass::kCollecting), count(40, 300), show(Pass::kSorting)}},
      {"sort passes", {show(Pass::kSorting), sort_passes}},
      {"cleared", {show(Pass::kCollecting), count(3, 4), clear}},
      {"cleared, then updated", {show(Pass::kCollecting), count(3, 4), clear, count(6, 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordsFixture kept_fixture;
    WordsFixture plain_fixture;
    for (WordsFixture* fixture : {&kept_fixture, &plain_fixture}) {
      fixture->rs.SourceBaseName = "prog.bas";
      fixture->rs.ListBaseName = "prog.tw";
      fixture->rs.screen().Color(fixture->rs.FgColor, fixture->rs.BgColor);
      fixture->rs.screen().Clear();
      // A position away from both the corner and row 25 makes it show if an update fails to put
      // the cursor back.
      fixture->rs.screen().Locate(5, 9);
    }
    // Neither screen is read between the steps, as a read could bring kept counters onto the
    // screen early and hide a difference.
    for (const Step& step : c.steps) {
      step(kept_fixture.rs, UpdateStatusLine);
      step(plain_fixture.rs, UpdateAtOnce);
    }
    const Screen& kept = kept_fixture.rs.screen();
    const Screen& plain = plain_fixture.rs.screen();
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kCols; ++column) {
        ASSERT_EQ(kept.At(row, column), plain.At(row, column)) << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(kept.Row(), plain.Row());
    EXPECT_EQ(kept.Column(), plain.Column());
    EXPECT_EQ(kept.Foreground(), plain.Foreground());
    EXPECT_EQ(kept.Background(), plain.Background());
  }
}

TEST_F(StatusLineTest, ColoursAreTheReverseOfTheNormalOnes) {
  struct Case {
    int16_t fg, bg;
    uint8_t row_fg, row_bg;
  };
  // Yellow on blue gives blue on brown (14 folds to 6); white on black
  // gives black on white.
  const Case cases[] = {{14, 1, 1, 6}, {7, 0, 0, 7}};
  for (const Case& c : cases) {
    rs.FgColor = c.fg;
    rs.BgColor = c.bg;
    ShowStatusLine(rs, Pass::kCollecting);
    rs.LineCount = 3;
    UpdateStatusLine(rs, Pass::kCollecting);
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.At(25, column).fg, c.row_fg) << "column " << column;
      ASSERT_EQ(screen.At(25, column).bg, c.row_bg) << "column " << column;
    }
    // The foreground is still 14 here, not 6: only the background is folded.
    EXPECT_EQ(screen.Foreground(), c.fg);
    EXPECT_EQ(screen.Background(), c.bg);
  }
}

TEST_F(StatusLineTest, CursorStaysWhereItStoodAndTextContinuesInNormalColours) {
  screen.Locate(7, 33);
  ShowStatusLine(rs, Pass::kCollecting);
  EXPECT_FALSE(screen.CursorVisible());
  EXPECT_EQ(screen.Row(), 7);
  EXPECT_EQ(screen.Column(), 33);
  rs.LineCount = 12345;
  rs.WordIndex = 6;
  UpdateStatusLine(rs, Pass::kCollecting);
  EXPECT_EQ(screen.Row(), 7);
  EXPECT_EQ(screen.Column(), 33);
  // A push left without its pop would use up one of the stack's ten places at every update.
  EXPECT_EQ(rs.CursorDepth, 0);
  screen.Write("x");
  EXPECT_EQ(screen.At(7, 33).ch, 'x');
  EXPECT_EQ(screen.At(7, 33).fg, 14);
  EXPECT_EQ(screen.At(7, 33).bg, 1);
  EXPECT_EQ(screen.RowText(25).substr(7, 6), "12,345");
}

TEST_F(StatusLineTest, LongFileNameIsCutAtColumn80WithoutWrapping) {
  rs.SourceBaseName = "a_very_long_source_file_name.bas";  // 32 characters
  screen.Locate(24, 1);
  // This text is a marker: if the long name ran on past column 80 of the bottom row and scrolled
  // the screen, it would no longer be in row 24.
  screen.Write("row 24");
  screen.Locate(3, 5);
  ShowStatusLine(rs, Pass::kCollecting);
  // From column 59 there is room for 80 - 58 = 22 of the 32 characters.
  EXPECT_EQ(screen.RowText(25).substr(58), "A_VERY_LONG_SOURCE_FIL");  // columns 59-80
  EXPECT_EQ(screen.RowText(24).substr(0, 6), "row 24");
  EXPECT_EQ(screen.Row(), 3);
  EXPECT_EQ(screen.Column(), 5);
}

TEST_F(StatusLineTest, ClearRowPaintsTheWholeRowAndKeepsItsColours) {
  screen.Locate(1, 1);
  screen.Write("top line");
  screen.Locate(25, 1);
  screen.Write("old status");
  ClearRow(rs, 25, 4, 2);
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.At(25, 1).bg, 2);
  EXPECT_EQ(screen.At(25, 80).fg, 4);
  EXPECT_EQ(screen.RowText(1).substr(0, 8), "top line");  // no scroll
  // ClearRow leaves its colours in force, unlike the status line calls, so a caller that goes on
  // writing must set its own.
  EXPECT_EQ(screen.Foreground(), 4);
  EXPECT_EQ(screen.Background(), 2);
  EXPECT_FALSE(screen.CursorVisible());
}

TEST_F(StatusLineTest, CursorStackRestoresInReverseOrder) {
  screen.Locate(2, 3);
  PushCursor(rs);
  screen.Locate(10, 20);
  PushCursor(rs);
  // This position is not pushed, so it is lost: the first pop goes to 10, 20 and the second to 2,
  // 3.
  screen.Locate(24, 80);
  PopCursor(rs);
  EXPECT_EQ(screen.Row(), 10);
  EXPECT_EQ(screen.Column(), 20);
  PopCursor(rs);
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 3);
  EXPECT_EQ(rs.CursorDepth, 0);
}

TEST_F(StatusLineTest, EleventhPushFailsWith900) {
  // FailureOf gives 0 where nothing fails, so all ten pushes must succeed before the next one is
  // refused.
  for (int i = 1; i <= 10; ++i) ASSERT_EQ(FailureOf([&] { PushCursor(rs); }), 0) << "push " << i;
  EXPECT_EQ(FailureOf([&] { PushCursor(rs); }), 900);
  EXPECT_EQ(rs.CursorDepth, 10);  // the failed push changed nothing
}

TEST_F(StatusLineTest, PopAtDepthZeroFailsWith900AndMovesNothing) {
  // A believable position is planted in the lowest entry: a pop that used it regardless would move
  // the cursor from 12, 40 to 1, 1 and be noticed.
  rs.CursorRowStack[0] = 1;
  rs.CursorColStack[0] = 1;
  screen.Locate(12, 40);
  EXPECT_EQ(FailureOf([&] { PopCursor(rs); }), 900);
  EXPECT_EQ(screen.Row(), 12);
  EXPECT_EQ(screen.Column(), 40);
  EXPECT_EQ(rs.CursorDepth, 0);
}

}  // namespace
}  // namespace tarnwick
