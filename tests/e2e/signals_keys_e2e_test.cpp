// Signals and typed-ahead keys in real terminals (tmux): every signal that
// ends the program leaves the terminal as it found it, a stop from outside
// is handled like Ctrl-Z, keys typed during a run drawn on the terminal
// never show on the screen nor reach the shell, and with the output going
// to a pipe or a file the terminal's modes and typed-ahead keys are left
// alone.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ansi_capture.h"
#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::CapturedRow;
using testing::FindRow;
using testing::ParseCapture;
using testing::RowGlyphs;
using testing::TempDir;
using testing::Tmux;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The process the pane's shell runs in the foreground: its only child.
pid_t TarnwickPid(Tmux& tmux) {
  const std::string shell = Trimmed(tmux.Display("#{pane_pid}"));
  for (int tries = 0; tries < 100; ++tries) {
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    if (children >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

// The settings of the pane's terminal, as stty shows them.
std::string TerminalSettings(Tmux& tmux) {
  return testing::Shell("stty -a -F " + Trimmed(tmux.Display("#{pane_tty}")) + " 2>&1");
}

bool HasFlag(const std::string& settings, const std::string& flag) {
  std::istringstream words(settings);
  for (std::string word; words >> word;) {
    if (word == flag || word == flag + ";") return true;
  }
  return false;
}

// The terminal as a shell's commands get it: echo, line editing, CR to NL,
// flow control (read by a command, since the shell's line editor changes
// them while it waits); and as the program keeps it during a run: all of
// them off.
void ExpectShellMode(const std::string& settings) {
  for (const char* flag : {"echo", "icanon", "icrnl", "iexten", "ixon"}) {
    EXPECT_TRUE(HasFlag(settings, flag)) << flag << " in\n" << settings;
  }
}
void ExpectTarnwickMode(const std::string& settings) {
  for (const char* flag : {"-echo", "-icanon", "-icrnl", "-iexten", "-ixon"}) {
    EXPECT_TRUE(HasFlag(settings, flag)) << flag << " in\n" << settings;
  }
}

bool WaitForSettings(Tmux& tmux, const std::string& flag) {
  for (int tries = 0; tries < 200; ++tries) {
    if (HasFlag(TerminalSettings(tmux), flag)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// The settings a command run by the shell now finds.
std::string CommandSettings(Tmux& tmux, const TempDir& dir) {
  std::filesystem::remove(dir.path() / "stty.txt");
  tmux.Type("stty -a > stty.txt; echo STTY-$?");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("STTY-0"));
  return dir.Get("stty.txt");
}

// After an end by a signal: the status 128 + n, the terminal in the shell's
// mode with the cursor shown, and the prompt below the last row drawn, in
// the terminal's own colours.
void ExpectRestoredAfter(Tmux& tmux, const TempDir& dir, int sig, const std::string& last_text) {
  // Keys typed before the program has ended are discarded at its end: type
  // only once the shell's prompt is back.
  ASSERT_TRUE(tmux.WaitForPromptBelow(last_text)) << tmux.Capture();
  tmux.Type("echo RC-$?");
  tmux.SendKeys({"Enter"});
  const std::string expected = "RC-" + std::to_string(128 + sig);
  ASSERT_TRUE(tmux.WaitFor(expected)) << tmux.Capture();
  ExpectShellMode(CommandSettings(tmux, dir));
  EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1\n");
  const auto rows = ParseCapture(tmux.Capture(true));
  const int last = FindRow(rows, last_text);
  const int rc = FindRow(rows, expected);
  ASSERT_GE(last, 0) << tmux.Capture();
  EXPECT_GT(rc, last) << tmux.Capture();
  const int prompt = FindRow(rows, "tw$ echo RC");
  ASSERT_GE(prompt, 0);
  EXPECT_GT(prompt, last);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(rows[prompt][c].bg, -1) << "prompt column " << c + 1;
}

class SignalsAndKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(std::string(TARNWICK_SOURCE_DIR) + "/examples/ledger.bas",
                               dir_.path() / "ledger.bas");
  }
  // A FIFO as the source: the run waits in its opening until the test
  // writes the source, with the banner on screen.
  std::string MakeFifo(const std::string& name) {
    const std::string path = dir_.File(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  static void Feed(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
  }
  TempDir dir_;
  const std::string binary_ = TARNWICK_BINARY;
  // For the runs that go through the summaries' one-second pauses on the
  // way to the echo's pause or the end: the tests' build, whose pauses do
  // not wait, with the same host and the same handling of signals and keys.
  const std::string quick_binary_ = testing::kSimulatedClockBinary;
};

// Ctrl-\ (SIGQUIT) at the echo's pause.
TEST_F(SignalsAndKeys, QuitKeyRestoresTheTerminal) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(quick_binary_ + " ledger /s");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list"));
  ExpectTarnwickMode(TerminalSettings(tmux));
  tmux.SendKeys({"C-\\"});
  ExpectRestoredAfter(tmux, dir_, SIGQUIT, " Page:");
}

// Ctrl-C, SIGTERM and SIGHUP while the list is being written (at the
// echo's pause, with part of it written under its temporary name): the old
// list stays byte for byte, and no temporary file is left.
TEST_F(SignalsAndKeys, EndedWhileWritingTheListLeavesTheOldList) {
  const std::string old_list = "\r\n12-19-2026   Tarnwick Cross-Reference List  10:00:00\r\nOld   1\r\n";
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    dir_.Put("ledger.tw", old_list);
    Tmux tmux(80, 25, dir_.path().string());
    tmux.Run(quick_binary_ + " ledger /s");
    ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list"));
    ASSERT_TRUE(dir_.Exists("ledger.tw.new"));
    EXPECT_EQ(dir_.Get("ledger.tw"), old_list);
    if (sig == SIGINT) {
      tmux.SendKeys({"C-c"});
    } else {
      const pid_t pid = TarnwickPid(tmux);
      ASSERT_GT(pid, 0);
      ASSERT_EQ(::kill(pid, sig), 0);
    }
    ExpectRestoredAfter(tmux, dir_, sig, " Page:");
    EXPECT_EQ(dir_.Get("ledger.tw"), old_list);
    EXPECT_FALSE(dir_.Exists("ledger.tw.new"));
  }
  // Let through to its end, the run writes the new list in its place.
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(quick_binary_ + " ledger /s");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list"));
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitForPromptBelow("Tarnwick finished.")) << tmux.Capture();
  EXPECT_NE(dir_.Get("ledger.tw").find("Summary Report"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("ledger.tw.new"));
}

// Signals from outside whose default action ends the process, while the
// run waits for its source with the banner on row 10.
TEST_F(SignalsAndKeys, EveryEndingSignalRestoresTheTerminal) {
  for (const int sig : {SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGRTMIN + 2}) {
    SCOPED_TRACE(sig);
    const std::string fifo = MakeFifo("wait" + std::to_string(sig) + ".bas");
    Tmux tmux(80, 25, dir_.path().string());
    tmux.Run(binary_ + " " + std::filesystem::path(fifo).filename().string());
    ASSERT_TRUE(tmux.WaitFor("Initializing Tarnwick."));
    ASSERT_TRUE(WaitForSettings(tmux, "-echo"));
    const pid_t pid = TarnwickPid(tmux);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, sig), 0);
    ExpectRestoredAfter(tmux, dir_, sig, "Initializing Tarnwick.");
  }
}

// kill -STOP, then fg: the program's mode comes back and the whole screen
// is drawn again, the run goes on and ends as usual.
TEST_F(SignalsAndKeys, StopFromOutsideIsLikeCtrlZ) {
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(quick_binary_ + " ledger /s");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list"));
  const pid_t pid = TarnwickPid(tmux);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(tmux.WaitFor("Stopped"));
  tmux.Type("clear; fg");
  tmux.SendKeys({"Enter"});
  // Redrawn whole: the prompt of the pause and the status line are back in
  // their rows on a screen the shell had cleared.
  bool redrawn = false;
  for (int tries = 0; tries < 100 && !redrawn; ++tries) {
    const auto rows = ParseCapture(tmux.Capture());
    redrawn = rows.size() >= 25 && RowGlyphs(rows[24]).rfind(" Page:", 0) == 0 &&
              FindRow(rows, "press Q to Quit screen list") >= 0 && FindRow(rows, "Tarnwick Cross") < 0 &&
              RowGlyphs(rows[0]).find("fg") == std::string::npos;
    if (!redrawn) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(redrawn) << tmux.Capture();
  ExpectTarnwickMode(TerminalSettings(tmux));
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished."));
  ASSERT_TRUE(tmux.WaitForPromptBelow("Tarnwick finished."));
  tmux.Type("echo RC-$?");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("RC-0")) << tmux.Capture();
  ExpectShellMode(CommandSettings(tmux, dir_));
  EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1\n");
}

// Waits until the program has opened the FIFO `path` for reading (it is then
// past its start-up), and returns the FIFO's writing end; -1 after 10 s.
int OpenWhenRead(const std::string& path) {
  for (int tries = 0; tries < 400; ++tries) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) return fd;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return -1;
}

// The settings of the pane's terminal in stty's own form, for comparing.
std::string TerminalSettingsToCompare(Tmux& tmux) {
  return testing::Shell("stty -g -F " + Trimmed(tmux.Display("#{pane_tty}")) + " 2>&1");
}

// Standard input on the terminal, standard output a file or a pipe: the
// terminal belongs to the shell (or to the pager reading the pipe). Its
// modes stay as the shell's command found them during the run and after
// it, and a command typed ahead during the run is left for the shell,
// which runs it once the run has ended.
TEST_F(SignalsAndKeys, OutputNotATerminalLeavesTheTerminalAlone) {
  for (const std::string output : {"> out.txt", "| cat > piped.txt"}) {
    SCOPED_TRACE(output);
    TempDir dir;
    const std::string fifo = dir.File("slow.bas");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Tmux tmux(80, 25, dir.path().string());
    tmux.Run("stty -g > before.txt; " + binary_ + " slow.bas /w:100 " + output + "; stty -g > after.txt");
    const int feed = OpenWhenRead(fifo);
    ASSERT_GE(feed, 0) << tmux.Capture();
    const std::string before = dir.Get("before.txt");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(TerminalSettingsToCompare(tmux), before);
    tmux.Type("touch TYPED-AHEAD");
    tmux.SendKeys({"Enter"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(TerminalSettingsToCompare(tmux), before);
    const std::string source = "10 A = 1\r\n";
    ASSERT_EQ(::write(feed, source.data(), source.size()), static_cast<ssize_t>(source.size()));
    ::close(feed);
    bool ran = false;
    for (int tries = 0; tries < 200 && !ran; ++tries) {
      ran = dir.Exists("TYPED-AHEAD");
      if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(ran) << "the command typed ahead was not run\n" << tmux.Capture();
    EXPECT_EQ(dir.Get("after.txt"), before);
    const std::string screen = dir.Exists("out.txt") ? dir.Get("out.txt") : dir.Get("piped.txt");
    EXPECT_NE(screen.find("Tarnwick finished."), std::string::npos) << screen;
  }
}

// The pager's own round: "tarnwick prog | less", then q. The pager starts
// while the run is under way (it is held back until then): it saves the
// terminal's modes as it finds them and puts them back when it quits, so
// the shell's commands get a terminal with echo and line editing again.
TEST_F(SignalsAndKeys, PagerKeepsItsTerminal) {
  if (std::system("command -v less >/dev/null 2>&1") != 0) GTEST_SKIP() << "less is not installed";
  const std::string fifo = MakeFifo("slow.bas");
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(binary_ + " slow.bas /w:100 | (while [ ! -e started ]; do sleep 0.05; done; less)");
  const int feed = OpenWhenRead(fifo);
  ASSERT_GE(feed, 0) << tmux.Capture();
  dir_.Put("started", "");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string source = "10 A = 1\r\n";
  ASSERT_EQ(::write(feed, source.data(), source.size()), static_cast<ssize_t>(source.size()));
  ::close(feed);
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 20)) << tmux.Capture();
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitFor("tw$")) << tmux.Capture();
  ExpectShellMode(CommandSettings(tmux, dir_));
}

// Keys typed while standard input is not the terminal but the output is:
// the terminal echoes nothing onto the program's screen, and nothing is
// left for the shell.
TEST_F(SignalsAndKeys, KeysTypedWithInputRedirectedNeverShow) {
  const std::string fifo = MakeFifo("slow.bas");
  Tmux tmux(80, 25, dir_.path().string());
  tmux.Run(quick_binary_ + " slow.bas /w:100 < /dev/null");
  ASSERT_TRUE(tmux.WaitFor("Initializing Tarnwick."));
  ASSERT_TRUE(WaitForSettings(tmux, "-echo"));
  tmux.Type("QQQQxyz");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Feed(fifo, "10 A = 1\r\n");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 20));
  ASSERT_TRUE(tmux.WaitForPromptBelow("Tarnwick finished."));
  tmux.Type("echo DONE");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("DONE\n")) << tmux.Capture();
  const std::string pane = tmux.Capture();
  EXPECT_EQ(pane.find("QQQQ"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("xyz"), std::string::npos) << pane;
}

// At the echo's pause Esc stops the echo even when another byte follows it
// at once: a fast double Esc, or Alt-q (Esc then q).
TEST_F(SignalsAndKeys, EscFollowedByAnotherByteIsEsc) {
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{"Escape", "Escape"}, std::vector<std::string>{"M-q"}}) {
    SCOPED_TRACE(keys.front() + (keys.size() > 1 ? " " + keys.back() : ""));
    Tmux tmux(80, 25, dir_.path().string());
    tmux.Run(quick_binary_ + " ledger /s");
    ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list"));
    tmux.SendKeys(keys);
    ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 20)) << tmux.Capture();
    EXPECT_NE(dir_.Get("ledger.tw").find("Screen:   No"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarnwick
