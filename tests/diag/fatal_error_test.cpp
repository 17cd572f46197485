#include "diag/fatal_error.h"

#include <gtest/gtest.h>

#include <set>

#include "diag/screen_rows.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::Placed;
using testing::ScreenRows;
using testing::TempDir;

struct Entry {
  int16_t number;
  const char* text;
};

// Every entry of the catalogue, spelling as the program has always had it.
constexpr Entry kCatalogue[] = {
    {0, ""},
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of data"},
    {5, "Illegal functin call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {15, "String too long"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {24, "Device Timeout"},
    {25, "Device hardware error"},
    {27, "Printer out of paper"},
    {50, "Field overflow"},
    {51, "Internal error"},
    {52, "Bad file number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk is full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files in directory or bad file spec"},
    {68, "Device not available"},
    {69, "Communications buffer overflow"},
    {70, "Disk is write protected"},
    {71, "Disk not ready"},
    {72, "Disk media error"},
    {74, "Rename across disks"},
    {75, "Path / file access error"},
    {76, "Path not found"},
    {201, "Out of stack space"},
    {202, "Out of string temp space"},
    {203, "Mismatched common variables"},
    {204, "Midmatched program options"},
    {205, "Mismatched program revisions"},
    {206, "Invalid program file"},
    {242, "String / array memory corrupt"},
    {243, "CHAIN/RUN from .EXE file only"},
    {258, "Program too big to fit in memory"},
    {900, "Pop/Push Cursor stack value out of range"},
    {901, "HexFill$ conversion value too large"},
};

TEST(ErrorMessageText, GivesEveryCatalogueTextExactly) {
  for (const Entry& entry : kCatalogue) {
    EXPECT_EQ(ErrorMessageText(RunFailure{entry.number, 1234, 0, {}}), entry.text) << entry.number;
  }
}

TEST(ErrorMessageText, UnlistedNumbersGiveTheUnknownForm) {
  const struct {
    RunFailure failure;
    const char* text;
  } cases[] = {
      {{1, 1234, 0, {}}, "Unknown error # 1 at PC counter  1234"},
      {{8, 0, 0, {}}, "Unknown error # 8 at PC counter  0"},
      {{259, 99, 0, {}}, "Unknown error # 259 at PC counter  99"},
      {{-3, 7, 0, {}}, "Unknown error #-3 at PC counter  7"},
      {{32767, -5, 0, {}}, "Unknown error # 32767 at PC counter -5"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorMessageText(c.failure), c.text);

  // Between the listed numbers every other one is unknown.
  std::set<int> listed;
  for (const Entry& entry : kCatalogue) listed.insert(entry.number);
  for (int n = -2; n <= 1000; ++n) {
    const std::string text = ErrorMessageText(RunFailure{static_cast<int16_t>(n), 0, 0, {}});
    EXPECT_EQ(text.rfind("Unknown error #", 0) == 0, listed.count(n) == 0) << n;
  }
}

// A run whose word table has 10 slots, 3 of them filled ("a", "bb", "ccc"):
// string space 18 bytes used (each text with its 4-byte descriptor), 786,414
// free; array space 7 slots of 6 bytes, 42; the table's 60 bytes take 4
// paragraphs, so the string segment is paragraph 4 (address 64) and memory
// ends at 64 + 786,432 - 1 = 786,495; the next text would go at offset 18,
// 12 hexadecimal.
void SetUpSmallTable(RunState& rs) {
  rs.Words.Assign(11);
  size_t slot = 1;
  for (const char* word : {"a", "bb", "ccc"}) {
    rs.Words.Store(slot++, word, 0);
    rs.Strings.Take(static_cast<int64_t>(std::string(word).size()));
  }
}

TEST(ShowFatalError, WritesRowsOneToTenAfterThreeBeeps) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  SetUpSmallTable(rs);
  rs.Failure = RunFailure{53, 1234, 0, {}};
  host.screen().Clear();

  ShowFatalError(rs);

  // Three beeps a second apart, all before any text.
  EXPECT_EQ(host.beeps, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(host.pauses, (std::vector<int>{1, 1}));
  EXPECT_EQ(ScreenRows(host.screen(), 1, 11),
            (std::vector<std::string>{
                "",
                "Fatal Error Encountered!!",
                "",
                "Error # 53 at PC counter  1234",
                "File not found",
                "End Memory    = 786495",
                Placed({{1, "String Segment= 64"}, {29, "Hex: 4:12"}}),
                "String Space  = 786414",
                "Array Space   = 42",
                "Stack Space   = 60000",
                "",
            }));
  // The place is written as printed: one blank behind it.
  EXPECT_EQ(host.screen().RowText(4).substr(0, 31), "Error # 53 at PC counter  1234 ");
  EXPECT_EQ(host.screen().Row(), 11);
  EXPECT_EQ(host.screen().Column(), 1);
}

TEST(ShowFatalError, ShowsTheDeviceLineOnlyForACodeAboveZero) {
  const struct {
    int16_t code;
    std::string row6;
    int end_row;
  } cases[] = {
      {2, "Device #LPT1:,  2", 12},  // the code as text: a blank before it
      {0, "End Memory    = 786431", 11},
      {-1, "End Memory    = 786431", 11},
  };
  for (const auto& c : cases) {
    TempDir dir;
    FakeHost host(dir.path().string());
    RunState rs(host);
    rs.Failure = RunFailure{1, 77, c.code, "LPT1:"};
    host.screen().Clear();
    ShowFatalError(rs);
    EXPECT_EQ(ScreenRows(host.screen(), 5, 6),
              (std::vector<std::string>{"Unknown error # 1 at PC counter  77", c.row6}))
        << c.code;
    EXPECT_EQ(host.screen().Row(), c.end_row) << c.code;
  }
}

// The file a failure happened in is named under the message (and the
// device line), in upper case, with what was being done to it.
TEST(ShowFatalError, NamesTheFileOfTheFailure) {
  const struct {
    std::string name;
    bool written;
    int16_t device;
    std::vector<std::string> rows;  // rows 6 to 8
  } cases[] = {
      {"prog.tw", true, 0, {"While writing PROG.TW", "End Memory    = 786431", "String Segment= 0..."}},
      {"tarnwick.def", false, 0, {"While reading TARNWICK.DEF", "End Memory    = 786431", "String Segment= 0..."}},
      {"src\\prog.bas", false, 3, {"Device #A:,  3", "While reading SRC\\PROG.BAS", "End Memory    = 786431"}},
      {"", true, 0, {"End Memory    = 786431", "String Segment= 0...", "String Space  = 786432"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    FakeHost host(dir.path().string());
    RunState rs(host);
    rs.Failure = RunFailure{61, 77, c.device, "A:"};
    rs.Failure.FileName = c.name;
    rs.Failure.FileWritten = c.written;
    host.screen().Clear();
    ShowFatalError(rs);
    EXPECT_EQ(host.screen().RowText(5).substr(0, 12), "Disk is full") << c.name;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const std::string row = ScreenRows(host.screen(), static_cast<int>(6 + i), static_cast<int>(6 + i)).front();
      const std::string& expected = c.rows[i];
      if (expected.size() > 3 && expected.substr(expected.size() - 3) == "...") {
        EXPECT_EQ(row.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3)) << c.name;
      } else {
        EXPECT_EQ(row, expected) << c.name;
      }
    }
  }
}

TEST(ShowFatalError, NoTableYetGivesTheBareStringSpace) {
  // Before the collection pass: no table, nothing in the string space. The
  // string space then starts at 0, and its 786,432 bytes are all free.
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  rs.Failure = RunFailure{62, 5, 0, {}};
  host.screen().Clear();
  ShowFatalError(rs);
  EXPECT_EQ(ScreenRows(host.screen(), 6, 10),
            (std::vector<std::string>{
                "End Memory    = 786431",
                Placed({{1, "String Segment= 0"}, {29, "Hex: 0:0"}}),
                "String Space  = 786432",
                "Array Space   = 0",
                "Stack Space   = 60000",
            }));
}

}  // namespace
}  // namespace tarnwick
