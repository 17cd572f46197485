#include "console/screen.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(Screen, WritesScrollsAndKeepsRow25) {
  Screen screen;
  screen.Color(14, 1);
  screen.Clear();
  screen.Locate(25, 1);
  screen.Write("status");
  screen.Locate(24, 1);
  screen.Write("bottom");
  screen.EndLine();  // a line ended on row 24 scrolls rows 1-24
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.RowText(23).substr(0, 6), "bottom");
  EXPECT_EQ(screen.RowText(25).substr(0, 6), "status");
  EXPECT_EQ(screen.At(24, 1).bg, 1);
}

TEST(Screen, LastCellOfRow25DoesNotScroll) {
  Screen screen;
  screen.Clear();
  screen.Locate(1, 1);
  screen.Write("top");
  screen.Locate(25, 1);
  screen.Write(std::string(85, 'x'));
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "top");
  EXPECT_EQ(screen.RowText(25), std::string(80, 'x'));
  EXPECT_EQ(screen.Row(), 25);
}

TEST(Screen, WrapsPastColumn80AndGivesPlainText) {
  Screen screen;
  screen.Clear();
  screen.Write(std::string(80, 'a'));
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 1);
  screen.Write("b  ");
  EXPECT_EQ(screen.PlainText(), std::string(80, 'a') + "\nb\n");
}

}  // namespace
}  // namespace tarnwick
