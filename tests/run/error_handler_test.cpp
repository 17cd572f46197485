#include "run/error_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure_places.h"
#include "diag/memory_block_fixture.h"
#include "diag/screen_rows.h"
#include "run/start_up.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::ExpectedFullTableBlock;
using testing::FakeHost;
using testing::Placed;
using testing::ProcessEnded;
using testing::ScreenRows;
using testing::SetUpFullTable;
using testing::TempDir;

constexpr const char* kBreakUp =
    "Try breaking the file up into one main file and one or more INClude files.";
constexpr const char* kWithI = "Or run it with /i, which reads a source of any size.";

// Runs the handler to the end of the program; returns the exit status.
int Handle(RunState& rs) {
  try {
    GeneralErrorHandler(rs);
  } catch (const ProcessEnded& ended) {
    return ended.status;
  }
  ADD_FAILURE() << "the handler returned";
  return -1;
}

TEST(GeneralErrorHandler, WordTableReportShowsTheBlockAndASuggestion) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  SetUpFullTable(rs, dir);
  host.screen().Color(7, 0);
  host.typed_ahead = {'a', 'b'};

  EXPECT_EQ(Handle(rs), kExitFailure);

  // 5 words in 256 of 1,000 bytes project to 19.53, rounded 20; 1.05f x 20
  // is 20.99999..., so the suggestion is 21.
  EXPECT_EQ(rs.RequiredDim, 21);
  std::vector<std::string> expected = {"The word array dimension was too small.", ""};
  for (const std::string& row : ExpectedFullTableBlock()) expected.push_back(row);
  expected.push_back("");
  expected.push_back("Try again using the /w:21 command line switch.");
  expected.push_back("");
  EXPECT_EQ(ScreenRows(host.screen(), 1, 23), expected);
  EXPECT_EQ(host.screen().Row(), 23);
  // Cleared in the run's own colours.
  EXPECT_EQ(host.screen().At(24, 80).fg, 14);
  EXPECT_EQ(host.screen().At(24, 80).bg, 1);
  EXPECT_FALSE(host.files().IsOpen(kSourceFile));
  EXPECT_EQ(host.pauses, std::vector<int>{1});
  EXPECT_TRUE(host.typed_ahead.empty());
  EXPECT_TRUE(host.beeps.empty());
}

TEST(GeneralErrorHandler, Failure242GivesTheWordTableReportToo) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  SetUpFullTable(rs, dir);
  rs.Failure = RunFailure{242, 1234, 0, {}};
  EXPECT_EQ(Handle(rs), kExitFailure);
  EXPECT_EQ(ScreenRows(host.screen(), 1, 1), std::vector<std::string>{"The word array dimension was too small."});
  EXPECT_EQ(ScreenRows(host.screen(), 7, 8),
            (std::vector<std::string>{"Error # 242 occurred at PC counter  1234", "String / array memory corrupt"}));
  EXPECT_EQ(ScreenRows(host.screen(), 22, 22), std::vector<std::string>{"Try again using the /w:21 command line switch."});
}

// The advice line of the word-table report, with the suggestion it rests on.
struct AdviceCase {
  const char* name;
  bool override_flag;
  float packing_factor;
  float size;
  int16_t words;
  int64_t position;
  bool source_open;
  int16_t required;
  std::string advice;
  int16_t table = 4;  // the dimension of the table that overflowed
  bool size_known = true;  // false: the source is a FIFO or a device
};

TEST(GeneralErrorHandler, ChoosesTheAdviceLine) {
  const AdviceCase cases[] = {
      // 12 words in 128 of 210 bytes: 19.69, rounded 20, suggests 21.
      {"no /w", false, 0.5f, 210, 12, 128, true, 21, "Try again using the /w:21 command line switch."},
      // With "/w" given, the calculation 0.5 x 210 / 5 = 21 is enough.
      {"calculation enough", true, 0.5f, 210, 12, 128, true, 21,
       "Try again without using the /w:n command line switch."},
      // 0.5 x 209 / 5 = 20.9 is less than 21: the "/w" value is the way.
      {"calculation short", true, 0.5f, 209, 12, 128, true, 21,
       "Try again using the /w:21 command line switch."},
      // Read to the end: P = W, and 1 + int(1.05f x 31206) = 32767 still fits.
      {"largest", false, 0.7f, 40000, 31206, 0, false, 32767,
       "Try again using the /w:32767 command line switch."},
      // 1 + int(1.05f x 31207) = 32768: more than a table can hold. A
      // smaller table overflowed, so the largest one is the advice.
      {"one more", false, 0.7f, 40000, 31207, 0, false, 32767,
       "Try again using the /w:32767 command line switch."},
      // The same when the table of 32,767 was the one that overflowed.
      {"one more, largest table", false, 0.7f, 40000, 31207, 0, false, 0, kBreakUp, 32767},
      {"full counter", false, 0.7f, 40000, 32767, 0, false, 0, kBreakUp, 32767},
      // 1,000 words in the first 128 of 10,000,000 bytes: 78 million.
      {"huge projection", false, 0.7f, 1e7f, 1000, 128, true, 32767,
       "Try again using the /w:32767 command line switch."},
      {"huge projection, largest table", false, 0.7f, 1e7f, 1000, 128, true, 0, kBreakUp, 32767},
      // With "/w:4", the calculation alone (1.4 million, held to 32,767)
      // gives the largest table.
      {"huge with /w", true, 0.7f, 1e7f, 1000, 128, true, 32767,
       "Try again without using the /w:n command line switch."},
      {"huge with /w:32767", true, 0.7f, 1e7f, 1000, 128, true, 0, kBreakUp, 32767},
      // A FIFO has size 0: nothing tells how many words are still to come,
      // so neither "/w:1" nor the words read so far, but the largest table.
      {"FIFO, no table", false, 0.7f, 0, 0, 0, true, 32767, "Try again using the /w:32767 command line switch.",
       0, false},
      {"FIFO with /w:100", true, 0.7f, 0, 100, 512, true, 32767,
       "Try again using the /w:32767 command line switch.", 100, false},
      {"FIFO with /w:32767", true, 0.7f, 0, 32767, 512, true, 0, kBreakUp, 32767, false},
  };
  for (const AdviceCase& c : cases) {
    TempDir dir;
    dir.Put("prog.bas", "x");
    FakeHost host(dir.path().string());
    RunState rs(host);
    if (c.source_open) {
      ASSERT_TRUE(host.files().OpenInput(kSourceFile, "prog.bas"));
    }
    rs.OverrideFlag = c.override_flag;
    rs.OverrideDim = c.table;
    rs.WordArrayDim = c.table;
    rs.AvgWordLength = 5;
    rs.PackingFactor = c.packing_factor;
    rs.SourceSize = c.size;
    rs.SourceSizeKnown = c.size_known;
    rs.WordIndex = c.words;
    rs.SourceReadPosition = c.position;
    rs.Failure = RunFailure{9, 1, 0, {}};

    EXPECT_EQ(Handle(rs), kExitFailure) << c.name;
    EXPECT_EQ(rs.RequiredDim, c.required) << c.name;
    // Where no table is enough, a line after the advice says that /i reads
    // the source.
    EXPECT_EQ(ScreenRows(host.screen(), 21, 24),
              (std::vector<std::string>{"", c.advice, c.required == 0 ? kWithI : "", ""}))
        << c.name;
  }
}

// Projections without a whole block read, or after the source was closed:
// always a positive suggestion above the words already stored.
TEST(GeneralErrorHandler, SuggestsAPositiveDimensionWithoutAWholeBlock) {
  const struct {
    const char* name;
    bool source_open;
    float size;
    float packing_factor;
    bool override_flag;
    int16_t words;
    int64_t position;
    int16_t required;
  } cases[] = {
      // A 7-byte source gives a table of 0 entries; 0.7 x 7 / 5 is under one
      // word, so the projection is the most words 7 bytes hold, 4: 1 + 4.2.
      {"table not created", true, 7, 0.7f, false, 0, 0, 5},
      // 3 words in the 60 bytes read of a 60-byte source: 1 + 3.15.
      {"part of a block", true, 60, 0.7f, false, 3, 60, 4},
      // "/w:0": nothing read, the calculation gives 1,399.99, rounded 1,400.
      {"/w:0", true, 10000, 0.7f, true, 0, 0, 1470},
      // A packing factor of 0 gives no estimate: the standard 0.7 and 5.
      {"packing factor 0", true, 10000, 0.0f, false, 0, 0, 1470},
      {"empty source", true, 0, 0.7f, false, 0, 0, 1},
      // After the collection pass: the whole source has been read, P = W.
      {"source closed", false, 5000, 0.7f, false, 100, 4000, 105},
      {"closed, nothing stored", false, 5000, 0.7f, false, 0, 0, 1},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Put("prog.bas", "x");
    FakeHost host(dir.path().string());
    RunState rs(host);
    if (c.source_open) {
      ASSERT_TRUE(host.files().OpenInput(kSourceFile, "prog.bas"));
    }
    rs.SourceSize = c.size;
    rs.AvgWordLength = 5;
    rs.PackingFactor = c.packing_factor;
    rs.OverrideFlag = c.override_flag;
    rs.WordIndex = c.words;
    rs.SourceReadPosition = c.position;
    rs.Failure = RunFailure{9, 1, 0, {}};

    EXPECT_EQ(Handle(rs), kExitFailure) << c.name;
    EXPECT_EQ(rs.RequiredDim, c.required) << c.name;
    EXPECT_GT(rs.RequiredDim, rs.WordIndex) << c.name;
    EXPECT_EQ(ScreenRows(host.screen(), 22, 22),
              std::vector<std::string>{"Try again using the /w:" + std::to_string(c.required) +
                                       " command line switch."})
        << c.name;
    const std::string text = host.screen().PlainText();
    EXPECT_EQ(text.find("nan"), std::string::npos) << c.name;
    EXPECT_EQ(text.find("inf"), std::string::npos) << c.name;
  }
}

TEST(GeneralErrorHandler, StringSpaceReportNamesTheSourceInUpperCase) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  SetUpFullTable(rs, dir);
  rs.SourceFileName = "c:\\work\\Prog.bas";
  rs.SourceBaseName = "Prog.bas";
  rs.Failure = RunFailure{14, 1234, 0, {}};
  host.typed_ahead = {'x'};

  EXPECT_EQ(Handle(rs), kExitFailure);

  std::vector<std::string> expected = {
      "The string space is exausted.  Source file, PROG.BAS, is too large",
      "for Tarnwick to handle.",
      "",
  };
  std::vector<std::string> block = ExpectedFullTableBlock();
  block[4] = "Error # 14 occurred at PC counter  1234";
  block[5] = "Out of string space";
  for (const std::string& row : block) expected.push_back(row);
  expected.push_back("");
  expected.push_back(kBreakUp);
  expected.push_back("");
  EXPECT_EQ(ScreenRows(host.screen(), 1, 24), expected);
  EXPECT_EQ(host.screen().Row(), 24);
  EXPECT_EQ(host.screen().RowText(1).substr(0, 67),
            "The string space is exausted.  Source file, PROG.BAS, is too large ");
  EXPECT_EQ(host.screen().At(25, 1).bg, 1);
  EXPECT_FALSE(host.files().IsOpen(kSourceFile));
  EXPECT_EQ(host.pauses, std::vector<int>{1});
  EXPECT_TRUE(host.typed_ahead.empty());
}

TEST(GeneralErrorHandler, OtherFailuresGiveTheFatalErrorDisplay) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  SetUpFullTable(rs, dir);
  rs.Failure = RunFailure{62, 4321, 0, {}};
  host.screen().Color(7, 0);  // the colours in force stay
  host.typed_ahead = {'q'};

  EXPECT_EQ(Handle(rs), kExitFailure);

  EXPECT_EQ(ScreenRows(host.screen(), 1, 6),
            (std::vector<std::string>{"", "Fatal Error Encountered!!", "", "Error # 62 at PC counter  4321",
                                      "Input past end", "End Memory    = 786463"}));
  EXPECT_EQ(host.screen().Row(), 11);
  EXPECT_EQ(host.screen().At(25, 80).fg, 7);
  EXPECT_EQ(host.screen().At(25, 80).bg, 0);
  // The beeps sound on the cleared screen, before any text.
  EXPECT_EQ(host.beeps, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(host.pauses, (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(host.files().IsOpen(kSourceFile));
  EXPECT_TRUE(host.typed_ahead.empty());
  EXPECT_EQ(rs.RequiredDim, 0);
}

// Overflow at line 32,768 of the source is followed by the line that
// says /i reads it; an overflow elsewhere (the list's 32,768th entry) is not.
TEST(GeneralErrorHandler, TooManyLinesSayThatSlashIReadsThem) {
  const struct {
    int32_t place;
    std::string after;
  } cases[] = {{place::kLineCount, kWithI}, {place::kUniqueWordsPrinted, ""}};
  for (const auto& c : cases) {
    TempDir dir;
    FakeHost host(dir.path().string());
    RunState rs(host);
    SetUpFullTable(rs, dir);
    rs.Failure = RunFailure{6, c.place, 0, {}};
    EXPECT_EQ(Handle(rs), kExitFailure);
    EXPECT_EQ(ScreenRows(host.screen(), 4, 5),
              (std::vector<std::string>{"Error # 6 at PC counter  " + std::to_string(c.place), "Overflow"}));
    EXPECT_EQ(ScreenRows(host.screen(), 11, 12), (std::vector<std::string>{c.after, ""}));
  }
}

// A host that logs, at each beep, pause, key read and at the end, whether
// the source is still open and whether the screen holds any text.
class RecordingHost final : public Host {
 public:
  explicit RecordingHost(const std::string& directory) : Host(files_), files_(directory) {}
  void Present() override {}
  void Beep() override { Log("beep"); }
  bool KeyWaiting() override { return waiting > 0; }
  int WaitKey() override {
    --waiting;
    Log("key");
    return ' ';
  }
  std::string TimeOfDay() override { return "09:00:00"; }
  std::string Date() override { return "12-20-2026"; }
  void Pause(int) override { Log("pause"); }
  int32_t FreeStackSpace() override { return 60000; }

  int waiting = 0;
  std::vector<std::string> log;

 protected:
  void Exit(int status) override {
    Log("exit " + std::to_string(status));
    throw ProcessEnded{status};
  }

 private:
  void Log(const std::string& event) {
    log.push_back(event + (files().IsOpen(kSourceFile) ? " open" : " closed") +
                  (screen().PlainText().empty() ? " blank" : " text"));
  }
  Files files_;
};

TEST(GeneralErrorHandler, EndsEachReportInItsOrder) {
  const struct {
    int16_t failure;
    std::vector<std::string> log;
  } cases[] = {
      // Word table: close, pause, empty the keyboard, end.
      {9, {"pause closed text", "key closed text", "key closed text", "exit 1 closed text"}},
      // String space: pause, close, empty the keyboard, end.
      {14, {"pause open text", "key closed text", "key closed text", "exit 1 closed text"}},
      // Any other: clear, close, beeps a second apart, text, pause, keyboard, end.
      {6,
       {"beep closed blank", "pause closed blank", "beep closed blank", "pause closed blank",
        "beep closed blank", "pause closed text", "key closed text", "key closed text",
        "exit 1 closed text"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    RecordingHost host(dir.path().string());
    RunState rs(host);
    SetUpFullTable(rs, dir);
    rs.Failure = RunFailure{c.failure, 1, 0, {}};
    host.screen().Write("left over from the run");
    host.waiting = 2;
    EXPECT_EQ(Handle(rs), kExitFailure) << c.failure;
    EXPECT_EQ(host.log, c.log) << c.failure;
  }
}

// End to end: 100 lines of four two-letter words (13 bytes each with CR LF,
// 1,300 bytes). The standard tuning values give 0.7 x 1,300 / 5 = 181.99,
// a table of 181; the 182nd word, on line 46, overflows it when 46 lines
// (598 bytes, 4 whole blocks, 512) have been read: P = 182 x 1300 / 512 =
// 462.1, so the suggestion is 1 + int(1.05 x 462) = 486, enough for the 400.
TEST(GeneralErrorHandler, TheSuggestedDimensionIsEnoughForAnEvenSource) {
  TempDir dir;
  std::string source;
  for (int line = 0; line < 100; ++line) source += "aa bb cc dd\r\n";
  dir.Put("even.bas", source);

  FakeHost first(dir.path().string());
  EXPECT_EQ(first.Run({"even.bas"}), kExitFailure);
  EXPECT_EQ(ScreenRows(first.screen(), 1, 1), std::vector<std::string>{"The word array dimension was too small."});
  EXPECT_EQ(ScreenRows(first.screen(), 22, 22),
            std::vector<std::string>{"Try again using the /w:486 command line switch."});

  FakeHost second(dir.path().string());
  EXPECT_EQ(second.Run({"even.bas", "/w:486"}), kExitNormal);
  EXPECT_EQ(second.screen().PlainText().find("The word array dimension was too small."), std::string::npos);
  EXPECT_NE(dir.Get("even.tw").find("aa"), std::string::npos);
}

TEST(GeneralErrorHandler, ADefaultsFileWithOneNumberEndsInTheFatalDisplay) {
  TempDir dir;
  dir.Put("prog.bas", "a = b\r\n");
  dir.Put("tarnwick.def", "5\r\n");
  FakeHost host(dir.path().string());
  EXPECT_EQ(host.Run({"prog.bas"}), kExitFailure);
  EXPECT_EQ(host.screen().RowText(4).rfind("Error # 62 at PC counter ", 0), 0u);
  EXPECT_EQ(ScreenRows(host.screen(), 5, 5), std::vector<std::string>{"Input past end"});
  EXPECT_EQ(host.beeps.size(), 3u);
}

}  // namespace
}  // namespace tarnwick
