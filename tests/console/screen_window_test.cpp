#include "console/screen_window.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// A window of n rows shows n - 1 text rows above row 25: the cursor's row is
// the lowest of them, until row 24 is shown.
TEST(ScreenWindow, TopRowFollowsTheCursor) {
  const struct {
    int cursor, window_rows, top;
  } cases[] = {
      {1, 5, 1},    // the first rows, cursor on the top one
      {4, 5, 1},    // the cursor on the window's last text row
      {5, 5, 2},    // one further: the window moves down one row
      {10, 5, 7},   // rows 7 to 10
      {24, 5, 21},  // rows 21 to 24, the text area's last ones
      {25, 5, 21},  // the cursor on row 25: the text area's last rows
      {3, 24, 1},   // 23 text rows: rows 1 to 23
      {24, 24, 2},  // rows 2 to 24
      {24, 2, 24},  // one text row: the cursor's own
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowTopRow(c.cursor, c.window_rows), c.top) << c.cursor << " in " << c.window_rows << " rows";
  }
}

TEST(ScreenWindow, RowTwentyFiveIsTheLastWindowRow) {
  // Window of 5 rows, rows 7 to 10 of the text area shown.
  EXPECT_EQ(WindowRowOf(25, 7, 5), 5);
  EXPECT_EQ(ScreenRowAt(5, 7, 5), 25);
  const int shown[] = {7, 8, 9, 10};
  for (int w = 1; w <= 4; ++w) {
    EXPECT_EQ(ScreenRowAt(w, 7, 5), shown[w - 1]);
    EXPECT_EQ(WindowRowOf(shown[w - 1], 7, 5), w);
  }
  // A text row above the window falls above its first row, one below it
  // on its last row or further down.
  EXPECT_EQ(WindowRowOf(6, 7, 5), 0);
  EXPECT_EQ(WindowRowOf(12, 7, 5), 6);
}

}  // namespace
}  // namespace tarnwick
