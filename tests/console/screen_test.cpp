#include "console/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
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

// Pending cells of a test: "n" and the count of its writes from column
// 5 of its row, in colours 3 on 4, written when the value changed since.
class CountCells final : public Screen::PendingCells {
 public:
  explicit CountCells(Screen& screen, int row) : screen_(screen) { screen_.SetPendingCells(*this, row); }
  ~CountCells() { screen_.RemovePendingCells(*this); }
  void Set(char value) {
    value_ = value;
    pending_ = true;
    screen_.PendingCellsChanged();
  }
  bool pending() const { return pending_; }
  int writes = 0;

 private:
  void WriteCells(std::span<Screen::Cell, Screen::kCols> cells) override {
    if (!pending_) return;
    pending_ = false;
    ++writes;
    cells[4] = Screen::Cell{static_cast<uint8_t>(value_), 3, 4};
  }
  Screen& screen_;
  char value_ = ' ';
  bool pending_ = false;
};

TEST(Screen, PendingCellsAreWrittenWhenTheScreenIsRead) {
  Screen screen;
  screen.Clear();
  CountCells cells(screen, 25);
  const std::function<void(const Screen&)> reads[] = {
      [](const Screen& s) { EXPECT_EQ(s.At(25, 5).ch, 'a'); },
      [](const Screen& s) { EXPECT_EQ(s.RowText(25).substr(4, 1), "a"); },
      [](const Screen& s) { EXPECT_EQ(s.PlainText(), std::string(24, '\n') + "    a\n"); },
  };
  for (const auto& read : reads) {
    cells.Set('a');
    read(screen);
    EXPECT_FALSE(cells.pending());
  }
  EXPECT_EQ(cells.writes, 3);
  EXPECT_EQ(screen.At(25, 5), (Screen::Cell{'a', 3, 4}));
}

TEST(Screen, AChangeOfPendingCellsTellsTheListenerAndTheListenerSeesIt) {
  Screen screen;
  screen.Clear();
  CountCells cells(screen, 25);
  std::string seen;
  screen.SetChangeListener([&] { seen += static_cast<char>(screen.At(25, 5).ch); });
  cells.Set('x');
  cells.Set('y');
  screen.SetChangeListener(nullptr);
  EXPECT_EQ(seen, "xy");
}

// Only what could see or cover the cells has them written: writing on
// another row, moving the cursor or changing the colours does not.
TEST(Screen, PendingCellsWaitUntilSomethingCouldCoverThem) {
  Screen screen;
  screen.Clear();
  CountCells cells(screen, 25);
  cells.Set('a');
  screen.Locate(3, 1);
  screen.Color(7, 0);
  screen.Write("elsewhere");
  screen.EndLine();
  EXPECT_TRUE(cells.pending());

  // A write on their row comes after them, over them.
  screen.Locate(25, 4);
  screen.Write("bc");
  EXPECT_EQ(screen.RowText(25).substr(3, 2), "bc");
  EXPECT_EQ(cells.writes, 1);

  // A cleared screen does not get them later.
  cells.Set('d');
  screen.Clear();
  EXPECT_FALSE(cells.pending());
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
}

TEST(Screen, PendingCellsInTheTextAreaScrollWithIt) {
  Screen screen;
  screen.Clear();
  CountCells cells(screen, 10);
  cells.Set('s');
  screen.Locate(24, 1);
  screen.EndLine();  // rows 1-24 move up by one
  EXPECT_EQ(screen.At(9, 5).ch, 's');
  EXPECT_EQ(screen.At(10, 5).ch, ' ');
}

// Cells that leave, or are replaced, are written first; cells that were
// replaced leave the newer ones in place.
TEST(Screen, PendingCellsThatLeaveAreWrittenFirst) {
  Screen screen;
  screen.Clear();
  {
    CountCells cells(screen, 25);
    cells.Set('z');
  }
  EXPECT_EQ(screen.At(25, 5).ch, 'z');

  auto first = std::make_unique<CountCells>(screen, 24);
  first->Set('1');
  CountCells second(screen, 23);
  EXPECT_EQ(screen.At(24, 5).ch, '1');
  first.reset();
  second.Set('2');
  EXPECT_EQ(screen.At(23, 5).ch, '2');
}

}  // namespace
}  // namespace tarnwick
