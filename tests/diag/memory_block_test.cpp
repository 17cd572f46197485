/*
 * Pins down the memory statistics block row by row, together with the hexadecimal text and the
 * count of source bytes read. The block tests fill a RunState on a FakeHost, by SetUpFullTable or
 * by hand, clear the screen, call ShowMemoryStatistics and read the rows back from the virtual
 * screen. The block starts at the cursor, so the row numbers expected here depend on where the
 * cursor was left. Table-driven cases that need a run build their own directory, host and run
 * state, so that no open file or released text carries over to the next case.
 */
#include "diag/memory_block.h"

#include <gtest/gtest.h>

#include "diag/memory_block_fixture.h"
#include "diag/screen_rows.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::ExpectedFullTableBlock;
using testing::FakeHost;
using testing::Placed;
using testing::ScreenRows;
using testing::SetUpFullTable;
using testing::TempDir;

// The width is a minimum, not a limit: 255 is FF and gets two zeros at width 4, while 65,536 keeps
// its five digits there. A width of zero or below adds nothing, so 4660 at -3 is plain 1234.
TEST(HexFill, FillsWithZerosToTheWidth) {
  const struct {
    int32_t value;
    int16_t width;
    const char* text;
  } cases[] = {
      {255, 4, "00FF"},   {65535, 4, "FFFF"}, {0, 4, "0000"},    {10, 1, "A"},
      {0, 0, "0"},        {0xABC, 6, "000ABC"}, {65536, 4, "10000"},  // more digits than width: whole
      {1048575, 4, "FFFFF"}, {4660, -3, "1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(HexFill(c.value, c.width), c.text) << c.value << "," << c.width;
}

// The accepted range is 0 to 1,048,575, which is FFFFF. Negative values are refused too, not
// converted as their two's complement bits.
TEST(HexFill, ValuesOutsideTwentyBitsAreFailure901) {
  for (const int32_t value : {1048576, 0x7FFFFFFF, -1, -1048576}) {
    try {
      HexFill(value, 4);
      // Reached only when HexFill returns; without this line a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << value << " converted";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.ErrorNumber, 901) << value;
    }
  }
}

// An open file counts in blocks of 128 bytes: position 300 holds two of them, 256 bytes, and 255
// only one. Below 128 the position itself counts, a negative one gives 0, and 5000 is cut to the
// source size. Once the file is closed the position no longer matters.
TEST(SourceBytesRead, WholeBlocksWhileOpenAndTheWholeSourceOnceClosed) {
  const struct {
    bool open;
    int64_t position;
    float size;
    double read;
  } cases[] = {
      {true, 300, 1000, 256},   // two whole blocks
      {true, 255, 1000, 128},
      {true, 127, 1000, 127},   // under one block: the bytes themselves
      {true, 0, 1000, 0},
      {true, 5000, 1000, 1000},  // never more than the source
      {true, -4, 1000, 0},
      {false, 300, 1000, 1000},  // closed: read to the end
      {false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // One byte is enough: the result rests on the two fields set below and on whether kSourceFile
    // is open, not on the length of the real file.
    dir.Put("prog.bas", "x");
    FakeHost host(dir.path().string());
    RunState rs(host);
    if (c.open) {
      ASSERT_TRUE(host.files().OpenInput(kSourceFile, "prog.bas"));
    }
    rs.SourceReadPosition = c.position;
    rs.SourceSize = c.size;
    EXPECT_EQ(SourceBytesRead(rs), c.read) << c.open << " " << c.position;
  }
}

TEST(ShowMemoryStatistics, WritesEveryRowAndColumnFromTheCursor) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  SetUpFullTable(rs, dir);
  host.screen().Clear();
  // Starting on row 3 shows that the block follows the cursor and is not tied to row 1. Its 18
  // rows then end on row 20, with the cursor at the start of row 21.
  host.screen().Locate(3, 1);

  ShowMemoryStatistics(rs);

  EXPECT_EQ(ScreenRows(host.screen(), 3, 20), ExpectedFullTableBlock());
  EXPECT_EQ(host.screen().Row(), 21);
  EXPECT_EQ(host.screen().Column(), 1);
  // String space was not short: the texts stay.
  EXPECT_EQ(rs.Words.Text(3), "gamma");
}

TEST(ShowMemoryStatistics, WithoutWordsEveryDerivedFigureIsZero) {
  // The table could not be created: nothing read, no words, no table.
  TempDir dir;
  dir.Put("tiny.bas", "a b c\r\n");
  FakeHost host(dir.path().string());
  RunState rs(host);
  // The file has to be open here: for a closed one the whole source counts as read, which would
  // give 7 bytes instead of 0.
  ASSERT_TRUE(host.files().OpenInput(kSourceFile, "tiny.bas"));
  rs.SourceSize = 7;
  rs.AvgWordLength = 5;
  rs.PackingFactor = 0.7f;
  // With the flag set, a dimension of 0 is shown as a figure, "0 words"; the full-table run, which
  // leaves the flag alone, shows "No o/r" in that place.
  rs.OverrideFlag = true;
  rs.OverrideDim = 0;
  rs.Failure = RunFailure{9, 42, 0, {}};
  host.screen().Clear();

  // With 0 bytes read and 0 words, the projections, the average and the packing factor would all
  // divide by zero; each must come out as 0.
  ShowMemoryStatistics(rs);

  // No table: the string space starts at 0, all of it free (C000 paragraphs).
  EXPECT_EQ(ScreenRows(host.screen(), 1, 18),
            (std::vector<std::string>{
                "Memory Statistics:",
                Placed({{1, "Stack Space:"}, {17, " 60,000"}, {28, "Array Space:"}, {41, "      0"},
                        {52, "String Space:"}, {66, "786,432"}}),
                Placed({{1, "End of Memory:"}, {16, " 786,431"}, {52, "String Segment:"}, {69, "C000"}}),
                "",
                "Error # 9 occurred at PC counter  42",
                "Subscript out of range",
                "",
                "Source File Size:        7 bytes",
                Placed({{1, "Read so far:"}, {20, "      0 bytes"}, {52, "  0.00, %"}}),
                "",
                Placed({{1, "Words Read:"}, {14, "     0 words"}, {35, "Projected Total:"},
                        {52, "     0 words"}}),
                Placed({{13, "      0 bytes"}, {51, "      0 bytes"}}),
                "Word Array Dimension:",
                Placed({{5, "Active:"}, {14, "     0 words"}, {35, "Over-ride:"}, {52, "     0 words"}}),
                "Average Word Length:",
                Placed({{5, "Default:"}, {14, "     5 bytes"}, {35, "Calculated:"}, {52, "     0 bytes"}}),
                "Packing Factor:",
                Placed({{5, "Default:"}, {15, "0.70,"}, {35, "Calculated:"}, {53, "0.00,"}}),
            }));
}

// Built by a function: GCC 12 warns falsely about a string member of an
// aggregate initialised in a table at -O2.
RunFailure MakeFailure(int16_t number, int32_t place, int16_t device, std::string name) {
  RunFailure failure;
  failure.ErrorNumber = number;
  failure.ErrorAddress = place;
  failure.DeviceErrorCode = device;
  failure.DeviceName = std::move(name);
  return failure;
}

// An error number adds two rows and a device code adds one, independently of each other. One empty
// row closes the group, but only if the group has rows: with both numbers 0 the source size moves
// up to row 5, while failure 57 with device code 2 pushes it down to row 9.
TEST(ShowMemoryStatistics, ShowsTheFailureAndDeviceRowsOnlyWhenThereAreAny) {
  struct Case {
    RunFailure failure;
    std::vector<std::string> rows;  // from row 5, the row after the empty one
  };
  const std::vector<Case> cases = {
      {MakeFailure(57, 77, 2, "A:"),
       {"Error # 57 occurred at PC counter  77", "Device I/O error", "Error Device: A:,  Dev # 2", "",
        "Source File Size:    1,000 bytes"}},
      {MakeFailure(0, 77, 3, "LPT1:"), {"Error Device: LPT1:,  Dev # 3", "", "Source File Size:    1,000 bytes"}},
      {MakeFailure(14, 77, 0, "A:"), {"Error # 14 occurred at PC counter  77", "Out of string space", "",
                           "Source File Size:    1,000 bytes"}},
      {MakeFailure(0, 0, 0, ""), {"Source File Size:    1,000 bytes"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    FakeHost host(dir.path().string());
    RunState rs(host);
    SetUpFullTable(rs, dir);
    // This must come after SetUpFullTable, which sets failure 9 itself.
    rs.Failure = c.failure;
    host.screen().Clear();
    ShowMemoryStatistics(rs);
    EXPECT_EQ(ScreenRows(host.screen(), 4, 4), std::vector<std::string>{""});
    EXPECT_EQ(ScreenRows(host.screen(), 5, 4 + static_cast<int>(c.rows.size())), c.rows)
        << c.failure.ErrorNumber;
  }
}

// The limit is 300 free bytes: 299 releases the texts, exactly 300 keeps them.
TEST(ShowMemoryStatistics, ReleasesTheWordTextsWhenStringSpaceIsShort) {
  const struct {
    int32_t free_before;
    bool released;
  } cases[] = {{299, true}, {300, false}};
  for (const auto& c : cases) {
    TempDir dir;
    FakeHost host(dir.path().string());
    RunState rs(host);
    SetUpFullTable(rs, dir);
    // One more text of the size that leaves exactly `free_before` bytes.
    rs.Strings.Take(rs.Strings.Free() - c.free_before - StringSpace::kDescriptorBytes);
    // The fixture leaves 786,397 bytes free, so for 299 the extra text is 786,094 bytes long and
    // its descriptor takes the last 4. If this sum is off, the checks below mean nothing, hence
    // the assertion.
    ASSERT_EQ(rs.Strings.Free(), c.free_before);
    host.screen().Clear();

    ShowMemoryStatistics(rs);

    // The figures are those before the release.
    EXPECT_EQ(host.screen().RowText(2).substr(65, 7), "    " + std::to_string(c.free_before));
    // For the released case 299 grows to 334. The large extra text stays taken, since it was only
    // counted in the string space and no slot holds it.
    if (c.released) {
      // The four texts (19 bytes and 4 descriptors) are given back.
      EXPECT_EQ(rs.Strings.Free(), c.free_before + 35);
      for (size_t slot = 0; slot < 5; ++slot) EXPECT_EQ(rs.Words.Text(slot), "") << slot;
    } else {
      EXPECT_EQ(rs.Strings.Free(), c.free_before);
      EXPECT_EQ(rs.Words.Text(1), "alpha");
    }
    // The release empties the texts only: the table keeps its five slots and their line numbers.
    // Slot 0 is never filled by the fixture, so its line is 0.
    ASSERT_EQ(rs.Words.size(), 5u);
    const int16_t lines[] = {0, 1, 1, 2, 3};
    for (size_t slot = 0; slot < 5; ++slot) EXPECT_EQ(rs.Words.Line(slot), lines[slot]) << slot;
    // The block is written whole either way.
    const std::vector<std::string> block = ExpectedFullTableBlock();
    // The comparison starts at the source size, row 8 and index 7 of the block. The rows above
    // show the free string space and its paragraphs, which differ here from the fixture's figures.
    EXPECT_EQ(ScreenRows(host.screen(), 8, 18), std::vector<std::string>(block.begin() + 7, block.end()));
  }
}

TEST(ShowMemoryStatistics, ATooWideFigureIsWrittenWholeAfterAPercentSign) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  SetUpFullTable(rs, dir);
  // 1,280 bytes read of 1,000,000 hold 200 words: 156,250 projected, too
  // wide for six characters.
  rs.SourceSize = 1000000;
  // Ten whole blocks of 128 bytes, so nothing is rounded off. The share is 0.128 %, shown as 0.13,
  // and the projection is 1,000,000 / 1,280 x 200.
  rs.SourceReadPosition = 1280;
  // The count of words read comes from WordIndex, so it can be 200 although the table holds only
  // four.
  rs.WordIndex = 200;
  host.screen().Clear();
  ShowMemoryStatistics(rs);
  EXPECT_EQ(ScreenRows(host.screen(), 11, 11),
            std::vector<std::string>{Placed({{1, "Words Read:"}, {14, "   200 words"}, {35, "Projected Total:"},
                                             {52, "%156,250 words"}})});
  EXPECT_EQ(ScreenRows(host.screen(), 9, 9),
            std::vector<std::string>{Placed({{1, "Read so far:"}, {20, "  1,280 bytes"}, {52, "  0.13 %"}})});
}

}  // namespace
}  // namespace tarnwick
