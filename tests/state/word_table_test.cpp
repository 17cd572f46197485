#include "state/word_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/failure.h"

namespace tarnwick {
namespace {

TEST(WordTable, CreatedWithEveryRequestedSlotEmpty) {
  WordTable table;
  EXPECT_TRUE(table.empty());
  table.Assign(4);
  ASSERT_EQ(table.size(), 4u);
  for (size_t slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(table.Text(slot), "") << slot;
    EXPECT_EQ(table.Line(slot), 0) << slot;
  }
}

TEST(WordTable, StoresTextWithItsSuffixAndLine) {
  WordTable table;
  table.Assign(3);
  table.Store(1, "Arr", 7, "()");
  table.Store(2, "x", 9);
  EXPECT_EQ(table.Text(1), "Arr()");
  EXPECT_EQ(table.Line(1), 7);
  EXPECT_EQ(table.Text(2), "x");
  EXPECT_EQ(table.Line(2), 9);
}

TEST(WordTable, AppendingToAnyTextLeavesTheOthersAsTheyWere) {
  // The last text grows where it lies; an earlier one is moved to the end.
  WordTable table;
  table.Assign(4);
  table.Store(1, "alpha", 1);
  table.Store(2, "beta", 2);
  table.Store(3, "gamma", 3);
  table.Append(3, "(cont'd)");
  table.Append(1, "(cont'd)");
  table.Append(1, "(cont'd)");
  EXPECT_EQ(table.Text(1), "alpha(cont'd)(cont'd)");
  EXPECT_EQ(table.Text(2), "beta");
  EXPECT_EQ(table.Text(3), "gamma(cont'd)");
  EXPECT_EQ(table.Line(1), 1);
  EXPECT_EQ(table.Line(3), 3);
}

TEST(WordTable, TextsOutgrowingTheReservedRoomStayWhole) {
  // Two texts appended to in turn are each moved to the end every time, so
  // the table's text holds far more than its reserved room (several moves
  // of the texts into more room, each copying a text from where it lay).
  WordTable table;
  table.Assign(3);
  table.Store(1, "first", 1);
  table.Store(2, "second", 2);
  std::string first = "first";
  std::string second = "second";
  const std::string piece_one(1000, 'a');
  const std::string piece_two(999, 'b');
  for (int round = 0; round < 60; ++round) {
    table.Append(1, piece_one);
    first += piece_one;
    table.Append(2, piece_two);
    second += piece_two;
  }
  EXPECT_EQ(table.Text(1), first);
  EXPECT_EQ(table.Text(2), second);
  EXPECT_EQ(table.Line(1), 1);
  EXPECT_EQ(table.Line(2), 2);
}

TEST(WordTable, TextsBuiltInPlaceAreStoredWhereTheyWereBuilt) {
  // Room is asked for at every size around the end of the reserved room:
  // whenever it is short the store grows, the texts held stay whole, and
  // every byte of the room asked for can be written (a sanitizer build
  // would see one beyond the store).
  WordTable table;
  table.Assign(40);
  const std::string big(60000, 'q');
  size_t slot = 1;
  // Fills most of the reserved room with big texts.
  for (; slot <= 13; ++slot) table.Store(slot, big, static_cast<int16_t>(slot));
  for (size_t room : {5000u, 6000u, 6500u, 7000u, 50000u, 100000u}) {
    char* at = table.BuildRoom(room);
    for (size_t i = 0; i < room; ++i) at[i] = static_cast<char>('a' + slot % 26);
    table.StoreBuilt(slot, 3, static_cast<int16_t>(slot));
    EXPECT_EQ(table.Text(slot), std::string(3, static_cast<char>('a' + slot % 26))) << "room " << room;
    ++slot;
  }
  for (size_t s = 1; s <= 13; ++s) EXPECT_EQ(table.Text(s), big) << "slot " << s;
  EXPECT_EQ(table.Line(14), 14);
  // A text stored the usual way follows the built ones.
  table.Store(slot, "last", 99);
  EXPECT_EQ(table.Text(slot), "last");
  EXPECT_EQ(table.Text(slot - 1), std::string(3, static_cast<char>('a' + (slot - 1) % 26)));
}

TEST(WordTable, UpperCaseChangesOnlyThatSlot) {
  WordTable table;
  table.Assign(3);
  table.Store(1, "total\x84", 4);
  table.Store(2, "total", 5);
  table.UpperCase(1);
  EXPECT_EQ(table.Text(1), "TOTAL\x8e");
  EXPECT_EQ(table.Text(2), "total");
}

TEST(WordTable, CopyClearAndMovingHandles) {
  WordTable table;
  table.Assign(4);
  table.Store(1, "a", 1);
  table.Store(2, "b", 2);
  table.Store(3, "c", 3);
  table.Copy(1, 3);
  table.Clear(3);
  std::swap(table.Slots()[1], table.Slots()[2]);
  EXPECT_EQ(table.Text(1), "b");
  EXPECT_EQ(table.Line(1), 2);
  EXPECT_EQ(table.Text(2), "c");
  EXPECT_EQ(table.Line(2), 3);
  EXPECT_EQ(table.Text(3), "");
  EXPECT_EQ(table.Line(3), 0);
}

TEST(WordTable, ReleasingTheTextsKeepsTheLines) {
  WordTable table;
  table.Assign(3);
  table.Store(1, "alpha", 11);
  table.Store(2, "beta", 12);
  table.ReleaseTexts();
  EXPECT_EQ(table.Text(1), "");
  EXPECT_EQ(table.Text(2), "");
  EXPECT_EQ(table.Line(1), 11);
  EXPECT_EQ(table.Line(2), 12);
}

TEST(WordTable, ATextBeyondTheLongestIsOutOfStringSpace) {
  WordTable table;
  table.Assign(2);
  const std::string longest(WordTable::kLongestText, 'x');
  table.Store(1, longest, 1);
  EXPECT_EQ(table.Text(1).size(), WordTable::kLongestText);
  try {
    table.Append(1, "y");
    FAIL() << "no failure raised";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.ErrorNumber, 14);
  }
  EXPECT_EQ(table.Text(1), longest);
}

// A table that keeps marks: each text's mark stays with it when slots are
// moved and when a text grows (the continued label), last or not.
TEST(WordTable, MarksTravelWithTheirTexts) {
  WordTable table;
  table.Assign(4);
  table.KeepMarks();
  for (size_t slot = 1; slot <= 3; ++slot) {
    const std::string word = "w" + std::to_string(slot);
    char* room = table.BuildRoom(8);
    word.copy(room, word.size());
    table.StoreBuiltMarked(slot, word.size(), static_cast<int16_t>(slot));
    table.SetMark(slot, static_cast<uint8_t>(slot));
  }
  table.Append(1, "(cont'd)");  // not the last text
  table.Append(3, "(cont'd)");  // the last one
  table.Copy(2, 3);
  table.Copy(3, 1);
  EXPECT_EQ(table.Text(2), "w3(cont'd)");
  EXPECT_EQ(table.Mark(2), 3);
  EXPECT_EQ(table.Text(3), "w1(cont'd)");
  EXPECT_EQ(table.Mark(3), 1);
  table.Assign(2);
  EXPECT_FALSE(table.KeepsMarks());
}

}  // namespace
}  // namespace tarnwick
