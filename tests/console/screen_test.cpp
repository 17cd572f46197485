#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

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

// Fields deferred under a tag take their next values from DeferValues as
// long as they still wait; once written (the screen was read), or when
// other fields were deferred since, DeferValues does nothing and says so.
TEST(Screen, DeferredValuesNeedTheirFieldsStillWaiting) {
  static const char tag = 0;
  static const char other = 0;
  Screen screen;
  screen.Clear();
  EXPECT_FALSE(screen.DeferValues(&tag, 1, 6, 1, 2));  // nothing deferred yet
  screen.DeferFields(25, 1, 6, {8, 5, "#####,"}, {21, 12, "######,"}, &tag);
  EXPECT_FALSE(screen.DeferValues(&other, 1, 6, 7, 8));
  EXPECT_TRUE(screen.DeferValues(&tag, 1, 6, 1234, 32767));
  // Columns 8 to 27: the 6-character field, the 7 columns between, the
  // 7-character field.
  const std::string shown = " 1,234" + std::string(7, ' ') + " 32,767";
  EXPECT_EQ(screen.RowText(25).substr(7, 20), shown);
  EXPECT_EQ(screen.At(25, 8).bg, 6);
  // Written by the read: the next values need DeferFields again.
  EXPECT_FALSE(screen.DeferValues(&tag, 1, 6, 99, 99));
  EXPECT_EQ(screen.RowText(25).substr(7, 20), shown);
  screen.DeferFields(25, 1, 6, {8, 6, "#####,"}, {21, 13, "######,"}, &tag);
  screen.DeferFields(25, 1, 6, {8, 3, "#####,"});  // another caller, no tag
  EXPECT_FALSE(screen.DeferValues(&tag, 1, 6, 4, 4));
  EXPECT_EQ(screen.RowText(25).substr(7, 20), "     3" + std::string(7, ' ') + "     13");
}

}  // namespace
}  // namespace tarnwick
