// Tarnwick run from scripts: the idle pauses only where someone watches the
// screen, and --help and --version as the whole command.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::kSimulatedClockBinary;
using testing::kUserBinary;
using testing::RunBinary;
using testing::TempDir;
using testing::Tmux;

void CopyExample(const TempDir& dir) {
  std::filesystem::copy_file(std::string(TARNWICK_SOURCE_DIR) + "/examples/ledger.bas", dir.path() / "ledger.bas");
}

int Seconds(const std::string& hh_mm_ss) {
  return std::stoi(hh_mm_ss.substr(0, 2)) * 3600 + std::stoi(hh_mm_ss.substr(3, 2)) * 60 +
         std::stoi(hh_mm_ss.substr(6, 2));
}

struct PassTimes {
  int start;
  int end;
};

// The start and end of every "Start: ... End: ..." line of a summary, in
// order: the collection, the filter, the sort, the list, then the totals.
std::vector<PassTimes> TimesLines(const std::string& text) {
  std::vector<PassTimes> times;
  const std::regex line("Start: ([0-9]{2}:[0-9]{2}:[0-9]{2})  End: ([0-9]{2}:[0-9]{2}:[0-9]{2})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
    times.push_back({Seconds((*it)[1]), Seconds((*it)[2])});
  }
  return times;
}

// Seconds from one time of day to a later one, over midnight too.
int Between(int from, int to) { return (to - from + 86400) % 86400; }

std::string MaskClock(const std::string& text) {
  return std::regex_replace(text, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
}

std::vector<std::string> TrimmedRows(const std::string& text) {
  std::vector<std::string> rows;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string row = text.substr(start, end - start);
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

// Runs `binary` on the example in a real 80 x 25 terminal and waits for
// the shell's prompt after the end; returns the final screen's rows, down
// to "Tarnwick finished.".
std::vector<std::string> RunInATerminal(const TempDir& dir, const std::string& binary) {
  Tmux tmux(80, 25, dir.path().string());
  tmux.Type("clear; " + binary + " ledger; echo DONE-$?");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("DONE-0", 30)) << tmux.Capture();
  std::vector<std::string> rows = TrimmedRows(tmux.Capture());
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r] == "Tarnwick finished.") {
      rows.resize(r + 1);
      return rows;
    }
  }
  ADD_FAILURE() << "no closing summary in\n" << tmux.Capture();
  return {};
}

// In a terminal every summary stays a whole second on the screen: each
// pass starts at least a second after the one before it ended.
void ExpectASecondBetweenPasses(const std::string& list, const std::string& which) {
  const std::vector<PassTimes> times = TimesLines(list);
  ASSERT_EQ(times.size(), 5u) << which;
  for (int pass = 1; pass < 4; ++pass) {
    EXPECT_GE(Between(times[pass - 1].end, times[pass].start), 1) << which << ", pass " << pass + 1;
  }
  EXPECT_GE(Between(times[4].start, times[4].end), 3) << which << ", totals";
}

// The one test that runs the user's program with its real pauses, in a
// terminal; beside it the same run in a pipe, which does not pause and
// otherwise gives the same final screen and the same list.
TEST(Pauses, OnlyWhereTheScreenIsSeen) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir terminal;
  CopyExample(terminal);
  const std::vector<std::string> screen = RunInATerminal(terminal, kUserBinary);
  const std::string terminal_list = terminal.Get("ledger.tw");
  ExpectASecondBetweenPasses(terminal_list, "the user's program in a terminal");

  TempDir pipe;
  CopyExample(pipe);
  const auto result = RunBinary(pipe.path().string(), {"ledger"});
  ASSERT_EQ(result.status, 0);
  const std::string pipe_list = pipe.Get("ledger.tw");
  const std::vector<PassTimes> times = TimesLines(pipe_list);
  ASSERT_EQ(times.size(), 5u);
  // Three pauses stand between the start of the collection and the end of
  // the list in a terminal; in a pipe the whole run takes milliseconds.
  EXPECT_LT(Between(times[4].start, times[4].end), 3);

  EXPECT_EQ(MaskClock(pipe_list), MaskClock(terminal_list));
  std::vector<std::string> masked_screen;
  for (const std::string& row : screen) masked_screen.push_back(MaskClock(row));
  std::vector<std::string> masked_pipe;
  for (const std::string& row : TrimmedRows(result.output)) masked_pipe.push_back(MaskClock(row));
  EXPECT_EQ(masked_pipe, masked_screen);
}

// The tests' own build in a terminal: no real wait, yet its clock moves a
// second at every pause, so its times step as the user's program's do.
TEST(Pauses, SimulatedClockStepsAtEveryPause) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  CopyExample(dir);
  const std::vector<std::string> screen = RunInATerminal(dir, kSimulatedClockBinary);
  ASSERT_FALSE(screen.empty());
  ExpectASecondBetweenPasses(dir.Get("ledger.tw"), "the simulated clock in a terminal");
}

// --version prints its one line and ends: no screen, no file.
TEST(Requests, VersionInAPipe) {
  TempDir dir;
  const auto result = RunBinary(dir.path().string(), {"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "tarnwick 1.00P\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// In a terminal too: the rows above stay as they were, nothing is cleared.
TEST(Requests, VersionInATerminalDrawsNoScreen) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(80, 25, dir.path().string());
  tmux.Type("clear");
  tmux.SendKeys({"Enter"});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  tmux.Type("echo before; " + std::string(kUserBinary) + " --version; echo rc=$?");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("\nrc="));  // the output, not the command line
  const std::vector<std::string> rows = TrimmedRows(tmux.Capture());
  // The command line as typed (it may wrap), then the two lines of output.
  const auto before = std::find(rows.begin(), rows.end(), "before");
  ASSERT_LE(before - rows.begin() + 3, static_cast<long>(rows.size())) << tmux.Capture();
  EXPECT_EQ(rows[0].rfind("tw$ echo before;", 0), 0u) << tmux.Capture();
  EXPECT_EQ(before[1], "tarnwick 1.00P");
  EXPECT_EQ(before[2], "rc=0");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Requests, HelpInAPipeIsTheUsageScreenWithStatus0) {
  for (const std::string request : {"--help", "-h", "/?"}) {
    TempDir dir;
    const auto result = RunBinary(dir.path().string(), {request});
    EXPECT_EQ(result.status, 0) << request;
    EXPECT_EQ(result.output.rfind("ver. 1.00P     Tarnwick Source File Cross-Referencer for Power-BASIC\n", 0), 0u)
        << request;
    EXPECT_NE(result.output.find("\n     tarnwick infile[.ext] [outfile][.ext] [/bw][/p][/u][/s][/l:n][/w:n][/i]\n"),
              std::string::npos)
        << request;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << request;
  }
}

}  // namespace
}  // namespace tarnwick
