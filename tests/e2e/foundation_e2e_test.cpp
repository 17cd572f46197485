// The program as a user meets it: the built binary in a pipe and in a real
// terminal (tmux).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <thread>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::RunBinary;
using testing::TempDir;
using testing::Tmux;

TEST(BinaryInAPipe, NoArgumentsPrintsUsageAndExits2) {
  TempDir dir;
  const auto result = RunBinary(dir.path().string(), {});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output.substr(0, 70),
            "ver. 1.00P     Tarnwick Source File Cross-Referencer for Power-BASIC\n\n");
  EXPECT_NE(result.output.find("\n     tarnwick infile[.ext] [outfile][.ext] [/bw][/p][/u][/s][/l:n][/w:n]\n"),
            std::string::npos);
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);  // no escape sequence in a pipe
  EXPECT_FALSE(dir.Exists("tarnwick.def"));
}

TEST(BinaryInAPipe, MissingSourceIsReported) {
  TempDir dir;
  const auto result = RunBinary(dir.path().string(), {"nosuch"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "The file, NOSUCH.BAS was not found.  Please try again.\n");
  EXPECT_EQ(result.output, "");
}

TEST(BinaryInAPipe, ListNamedLikeTheSourceLeavesItUntouched) {
  TempDir dir;
  const std::string program = "10 PRINT \"x\"\r\n20 GOTO 10\r\n";
  dir.Put("x.tw", program);
  const auto result = RunBinary(dir.path().string(), {"x.tw"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "The file, X.TW was not found.  Please try again.\nIt is the source file.\n");
  EXPECT_EQ(dir.Get("x.tw"), program);
}

TEST(BinaryInAPipe, FirstRunCreatesTheDefaultsFile) {
  TempDir dir;
  dir.Put("p.bas", std::string(200, ' ') + "\r\n");
  RunBinary(dir.path().string(), {"p.bas"});
  const std::string def = dir.Get("tarnwick.def");
  EXPECT_EQ(def.substr(0, 6), "5,.7\r\n");
  EXPECT_EQ(def.size(), 6u + 74 + 71 + 30 + 2 + 69 + 66 + 75 + 2 + 72 + 73 + 76);
}

// A reader that has gone away before the end (a pipe into "true") does not
// turn a finished run into a death by SIGPIPE, nor into a failure: it
// stopped reading on purpose, and nothing is said.
TEST(BinaryInAPipe, ClosedPipeDoesNotKillTheRun) {
  TempDir dir;
  dir.Put("p.bas", "X = Y\r\n");
  const std::string command = "cd " + dir.path().string() + " && " + TARNWICK_BINARY +
                              " p.bas /w:10 < /dev/null 2> errors.txt | true; exit ${PIPESTATUS[0]}";
  const int status = std::system(("bash -c '" + command + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(dir.Get("p.tw").find("Summary Report"), std::string::npos);
  EXPECT_EQ(dir.Get("errors.txt"), "");
}

// Starts tarnwick (the tests' build, whose pauses do not wait) in `tmux` on
// a FIFO source made in `dir`: the run waits in its opening, with the banner
// on the screen, until the FIFO gets a writer.
void StartOnFifo(Tmux& tmux, const TempDir& dir, const std::string& fifo, const std::string& switches = "") {
  ASSERT_EQ(::mkfifo(dir.File(fifo).c_str(), 0600), 0);
  tmux.Type("clear; " + std::string(testing::kSimulatedClockBinary) + " " + fifo + switches);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Initializing Tarnwick."));
}

// Types a command that shows the exit status of the last run and whether
// the terminal has line editing and echo back, and waits for both.
void ExpectStatusAndSaneTerminal(Tmux& tmux, const std::string& status) {
  tmux.Type("echo rc=$?; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("rc=" + status));
  ASSERT_TRUE(tmux.WaitFor("icanon echo"));
}

// In a real terminal: the banner, its colours, and the terminal put back
// after Ctrl-C. The source is a FIFO, so the run waits in its opening with
// the banner on the screen until the test is done looking.
TEST(BinaryInATerminal, BannerAndCtrlC) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(80, 25, dir.path().string());
  StartOnFifo(tmux, dir, "wait.bas");
  if (HasFatalFailure()) return;
  const std::string plain = tmux.Capture();
  std::vector<std::string> rows;
  for (size_t start = 0, end; (end = plain.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(plain.substr(start, end - start));
  }
  ASSERT_GE(rows.size(), 10u);
  // The blanks after the text may have been written or erased, depending
  // on which frames drew the row; they look the same.
  const std::string banner_row = rows[9].substr(0, rows[9].find_last_not_of(' ') + 1);
  EXPECT_EQ(banner_row, std::string(17, ' ') + "Initializing Tarnwick.   Please wait ...");
  const std::string coloured = tmux.Capture(true);
  // Yellow on blue; the dots blinking.
  EXPECT_NE(coloured.find("Initializing"), std::string::npos);
  const size_t banner = coloured.find("Initializing");
  const std::string before = coloured.substr(0, banner);
  EXPECT_NE(before.rfind("93"), std::string::npos);
  EXPECT_NE(before.rfind("44"), std::string::npos);
  const size_t dots = coloured.find("...", banner);
  ASSERT_NE(dots, std::string::npos);
  EXPECT_TRUE(std::regex_search(coloured.substr(banner, dots + 3 - banner),
                                std::regex("\x1b\\[([0-9;]*;)?5(;[0-9;]*)?m\\.\\.\\.")));

  tmux.SendKeys({"C-c"});
  ExpectStatusAndSaneTerminal(tmux, "130");
}

// Suspended with Ctrl-Z the terminal is put back for the shell; continued
// with fg the keyboard is raw again and the run goes on to its end.
TEST(BinaryInATerminal, StopAndContinue) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(80, 25, dir.path().string());
  StartOnFifo(tmux, dir, "stop.bas", " /w:10");
  if (HasFatalFailure()) return;
  const std::string tty = tmux.Display("#{pane_tty}");
  const std::string raw = "stty -a -F " + tty.substr(0, tty.find('\n')) + " | grep -q -e ' -icanon'";

  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitFor("Stopped"));
  tmux.Type("clear; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("icanon echo"));  // the shell's commands get a sane terminal
  tmux.Type("fg");
  tmux.SendKeys({"Enter"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(std::system(raw.c_str()), 0);  // raw again

  // Give the waiting run its source: it reads it and ends normally.
  ASSERT_EQ(std::system(("printf 'X = 1\\r\\n' > " + dir.File("stop.bas")).c_str()), 0);
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  // Keys typed before the run has ended are discarded: wait for the prompt.
  for (int i = 0; i < 100; ++i) {
    const std::string pane = tmux.Capture();
    if (pane.find("tw$", pane.find("Tarnwick finished.")) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  tmux.Type("echo rc=$?");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("rc=0"));
}

// Ended with SIGTERM the terminal is put back and the exit status tells the
// signal.
TEST(BinaryInATerminal, Terminate) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  Tmux tmux(80, 25, dir.path().string());
  StartOnFifo(tmux, dir, "term.bas");
  if (HasFatalFailure()) return;
  const std::string pattern = std::string(testing::kSimulatedClockBinary) + " term.bas";
  ASSERT_EQ(std::system(("pkill -TERM -f '^" + pattern + "$'").c_str()), 0);
  ExpectStatusAndSaneTerminal(tmux, "143");
}

}  // namespace
}  // namespace tarnwick
