#include "console/final_screen.h"

#include <gtest/gtest.h>

#include "console/host.h"

namespace tarnwick {
namespace {

Screen WithTextOn(std::initializer_list<int> rows) {
  Screen screen;
  for (int row : rows) {
    screen.Locate(row, 3);
    screen.Write("row " + std::to_string(row));
  }
  return screen;
}

TEST(FinalScreen, LastUsedRowIsTheLastWithACharacter) {
  EXPECT_EQ(LastUsedRow(Screen()), 0);
  EXPECT_EQ(LastUsedRow(WithTextOn({10})), 10);
  EXPECT_EQ(LastUsedRow(WithTextOn({1, 22})), 22);
  EXPECT_EQ(LastUsedRow(WithTextOn({3, 25})), 25);  // the status row
  // Blanks in colour hold no character.
  Screen screen = WithTextOn({10});
  screen.Color(14, 1);
  screen.Locate(12, 1);
  screen.Write(std::string(80, ' '));
  EXPECT_EQ(LastUsedRow(screen), 10);
}

TEST(FinalScreen, LeaveRowIsTheLastRowDrawn) {
  const struct {
    std::initializer_list<int> rows;
    int window_rows, leave;
  } cases[] = {
      {{}, 25, 1},       // a blank screen: below row 1
      {{22}, 25, 22},    // the closing summary
      {{10, 25}, 25, 25},  // a pass with its status line
      {{10, 25}, 24, 24},  // a smaller window: its last row shows row 25
      {{10}, 5, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeaveRow(WithTextOn(c.rows), c.window_rows), c.leave) << c.window_rows;
  }
}

TEST(FinalScreen, PlanForEachWindow) {
  const struct {
    int last_row, window_rows, window_cols;
    bool small, fits, top_rows, lines;
    int prompt_row;
  } cases[] = {
      // 80 x 25 and larger: drawn as it is, the prompt below the last row.
      {22, 25, 80, false, true, false, false, 22},
      {25, 25, 80, false, false, false, false, 25},
      {25, 50, 120, false, true, false, false, 25},
      {0, 25, 80, false, true, false, false, 1},
      // Smaller, with a row to spare below the last one: the first rows.
      {22, 24, 80, true, true, true, false, 22},
      {5, 10, 80, true, true, true, false, 5},
      // Smaller without that row, or narrower: written again as lines.
      {22, 22, 80, true, false, false, true, 22},
      {5, 30, 79, true, false, false, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.last_row) + " rows used, window " + std::to_string(c.window_cols) + " x " +
                 std::to_string(c.window_rows));
    Screen screen;
    if (c.last_row > 0) screen = WithTextOn({c.last_row});
    const FinalScreenPlan plan = PlanFinalScreen(screen, c.window_rows, c.window_cols);
    EXPECT_EQ(plan.last_row, c.last_row);
    EXPECT_EQ(plan.small, c.small);
    EXPECT_EQ(plan.fits, c.fits);
    EXPECT_EQ(plan.ShowTopRows(), c.top_rows);
    EXPECT_EQ(plan.WriteAsLines(), c.lines);
    EXPECT_EQ(plan.PromptRow(), c.prompt_row);
  }
}

TEST(FinalScreen, LinesAreTheUsedRowsTrimmed) {
  Screen screen;
  screen.Locate(1, 1);
  screen.Write("Title   ");
  screen.Locate(3, 5);
  screen.Write("A\x1b[31m");  // bytes as they stand; the host shows their glyphs
  screen.Locate(24, 1);
  screen.Write("  ");
  const std::vector<std::string> expected = {"Title", "", "    A\x1b[31m"};
  EXPECT_EQ(FinalScreenLines(screen), expected);
  EXPECT_TRUE(FinalScreenLines(Screen()).empty());
}

TEST(FinalScreen, OnlyAReportGoesToStandardError) {
  EXPECT_EQ(PlainFinalScreenStream(kExitNormal), PlainStream::kOutput);
  EXPECT_EQ(PlainFinalScreenStream(kExitFailure), PlainStream::kError);
  EXPECT_EQ(PlainFinalScreenStream(kExitUsage), PlainStream::kOutput);
}

TEST(FinalScreen, OutputFailureNamesTheReason) {
  EXPECT_EQ(OutputFailureText("No space left on device"),
            "tarnwick: cannot write to standard output: No space left on device\n");
}

}  // namespace
}  // namespace tarnwick
