// Where the final screen goes when the output is not a terminal: a run
// that ends in a report writes it to standard error and nothing to standard
// output; every other run writes it to standard output. A write to standard
// output that fails is a failure of its own, said on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::BinaryResult;
using testing::RunBinary;
using testing::TempDir;

const std::string kExample = std::string(TARNWICK_SOURCE_DIR) + "/examples/ledger.bas";

struct StreamCase {
  const char* label;
  std::vector<std::string> arguments;
  int status;
  bool report;        // the screen on standard error, none on standard output
  const char* start;  // how the screen begins
};

TEST(OutputStreams, ReportsGoToStandardError) {
  const StreamCase cases[] = {
      {"not found", {"nosuch"}, 1, true, "The file, NOSUCH.BAS was not found.  Please try again.\n"},
      {"table too small", {"ledger", "/w:2"}, 1, true, "The word array dimension was too small.\n"},
      // Any other failure: the fatal error display, for a list file that
      // refuses its first byte.
      {"fatal error", {"ledger", "\\dev\\full"}, 1, true, "\nFatal Error Encountered!!\n\nError # 61"},
      {"finished", {"ledger"}, 0, false, "              Tarnwick Cross-Reference List for LEDGER.BAS"},
      {"usage screen", {}, 2, false, "ver. 1.00P     Tarnwick Source File Cross-Referencer"},
      {"usage asked for", {"--help"}, 0, false, "ver. 1.00P     Tarnwick Source File Cross-Referencer"},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    std::filesystem::copy_file(kExample, dir.path() / "ledger.bas");
    const BinaryResult result = RunBinary(dir.path().string(), c.arguments);
    EXPECT_EQ(result.status, c.status);
    const std::string& screen = c.report ? result.errors : result.output;
    EXPECT_EQ(c.report ? result.output : result.errors, "");
    EXPECT_EQ(screen.rfind(c.start, 0), 0u) << screen;
  }
}

// The times and the date of a list, which differ between two runs.
std::string MaskClock(const std::string& text) {
  const std::string dated = std::regex_replace(text, std::regex("[0-9]{2}-[0-9]{2}-[0-9]{4}"), "MM-DD-YYYY");
  return std::regex_replace(dated, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
}

// The list named "-" goes to standard output, byte for byte the list a
// file of that name would get but for its name in the list's own lines;
// with standard error not a terminal the screen goes nowhere, except the
// final screen of an end that is not a normal one. No file "-" is made.
TEST(OutputStreams, ListNamedDashGoesToStandardOutput) {
  TempDir dir;
  std::filesystem::copy_file(kExample, dir.path() / "ledger.bas");
  for (const std::vector<std::string>& switches :
       {std::vector<std::string>{}, {"/p", "/u"}, {"/l:3", "/s"}, {"/i", "/p"}}) {
    std::vector<std::string> to_output = {"ledger", "-"};
    // "./-" is the file named "-", whose list shows the same name.
    std::vector<std::string> to_file = {"ledger", "./-"};
    to_output.insert(to_output.end(), switches.begin(), switches.end());
    to_file.insert(to_file.end(), switches.begin(), switches.end());
    const std::string what = switches.empty() ? "plain" : switches.front();
    const BinaryResult piped = RunBinary(dir.path().string(), to_output);
    EXPECT_FALSE(dir.Exists("-")) << what;
    const BinaryResult filed = RunBinary(dir.path().string(), to_file);
    // Under /i the example's missing LEDGER.INC makes it exit status 3.
    EXPECT_EQ(piped.status, filed.status) << what;
    ASSERT_TRUE(dir.Exists("-")) << what;
    EXPECT_TRUE(MaskClock(piped.output) == MaskClock(dir.Get("-"))) << what << "\n" << piped.output;
    std::filesystem::remove(dir.path() / "-");
    if (filed.status == 0) {
      EXPECT_EQ(piped.errors, "") << what;
    } else {
      EXPECT_EQ(piped.errors.rfind("              Tarnwick Cross-Reference List for LEDGER.BAS", 0), 0u)
          << what << "\n" << piped.errors;
    }
  }
  // A report stays on standard error; the list was not begun.
  const BinaryResult small = RunBinary(dir.path().string(), {"ledger", "-", "/w:2"});
  EXPECT_EQ(small.status, 1);
  EXPECT_EQ(small.output, "");
  EXPECT_EQ(small.errors.rfind("The word array dimension was too small.\n", 0), 0u) << small.errors;
}

// "-" as the list where standard output is the source itself: never
// written into; the list goes under the default name.
TEST(OutputStreams, ListOnStandardOutputNeverEatsTheSource) {
  TempDir dir;
  std::filesystem::copy_file(kExample, dir.path() / "ledger.bas");
  const std::string source = dir.Get("ledger.bas");
  const std::string shown =
      testing::Shell("cd " + dir.path().string() + " && " + testing::kUserBinary + " ledger - 1<>ledger.bas; echo rc=$?");
  EXPECT_EQ(shown, "rc=0\n");
  EXPECT_EQ(dir.Get("ledger.bas"), source);
  EXPECT_NE(dir.Get("ledger.tw").find("Summary Report"), std::string::npos);
}

// Quiet: no screen at all, the same list and exit status; an end that is
// not a normal one still shows its final screen, on standard error.
TEST(OutputStreams, QuietShowsOnlyWhatGoesWrong) {
  TempDir dir;
  std::filesystem::copy_file(kExample, dir.path() / "ledger.bas");
  BinaryResult loud = RunBinary(dir.path().string(), {"ledger", "x.tw", "/s", "/p"});
  EXPECT_EQ(loud.status, 0);
  const std::string loud_list = dir.Get("x.tw");
  BinaryResult quiet = RunBinary(dir.path().string(), {"ledger", "x.tw", "/Q", "/s", "/p"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, "");
  EXPECT_EQ(quiet.errors, "");
  EXPECT_TRUE(MaskClock(dir.Get("x.tw")) == MaskClock(loud_list)) << dir.Get("x.tw");

  quiet = RunBinary(dir.path().string(), {"nosuch", "/quiet"});
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.output, "");
  EXPECT_EQ(quiet.errors, "The file, NOSUCH.BAS was not found.  Please try again.\n");
  // Files not read (status 3) and the usage screen (status 2) too.
  quiet = RunBinary(dir.path().string(), {"ledger", "/i", "/q"});
  EXPECT_EQ(quiet.status, 3);
  EXPECT_EQ(quiet.output, "");
  EXPECT_NE(quiet.errors.find("Not read: \"LEDGER.INC\" not found"), std::string::npos) << quiet.errors;
  quiet = RunBinary(dir.path().string(), {"/q"});
  EXPECT_EQ(quiet.status, 2);
  EXPECT_EQ(quiet.output, "");
  EXPECT_NE(quiet.errors.find("Syntax:"), std::string::npos) << quiet.errors;
  // Quiet with the list on standard output: the list and nothing else.
  quiet = RunBinary(dir.path().string(), {"ledger", "-", "/q"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_NE(quiet.output.find("Summary Report"), std::string::npos);
  EXPECT_EQ(quiet.errors, "");
}

// The shell's loop that keeps only what goes wrong: the failures show.
TEST(OutputStreams, LoopOverSourcesShowsItsFailures) {
  TempDir dir;
  std::filesystem::copy_file(kExample, dir.path() / "a.bas");
  dir.Put("b.bas", "X = 1\r\n");  // 7 bytes: a calculated table of no entries
  const std::string shown = testing::Shell("cd " + dir.path().string() + " && for f in a.bas b.bas; do " +
                                           TARNWICK_BINARY + " \"$f\" > /dev/null < /dev/null; done 2>&1");
  EXPECT_EQ(shown.rfind("The word array dimension was too small.\n", 0), 0u) << shown;
  EXPECT_EQ(shown.find("LEDGER"), std::string::npos) << shown;
  EXPECT_NE(dir.Get("a.tw").find("Summary Report"), std::string::npos);
}

// Standard output on a device that refuses every byte: the message and
// status 1, for a finished run, the usage screen and the version line.
TEST(OutputStreams, WriteErrorOnStandardOutputIsAFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const std::string arguments : {"ledger", "--help", "--version"}) {
    SCOPED_TRACE(arguments);
    TempDir dir;
    std::filesystem::copy_file(kExample, dir.path() / "ledger.bas");
    const std::string shown = testing::Shell("cd " + dir.path().string() + " && " + TARNWICK_BINARY + " " +
                                             arguments + " < /dev/null > /dev/full 2> errors.txt; echo $?");
    EXPECT_EQ(shown, "1\n");
    EXPECT_EQ(dir.Get("errors.txt"), "tarnwick: cannot write to standard output: No space left on device\n");
  }
  // A report is written to standard error, so nothing fails.
  TempDir dir;
  const std::string shown = testing::Shell("cd " + dir.path().string() + " && " + TARNWICK_BINARY +
                                           " nosuch < /dev/null > /dev/full 2> errors.txt; echo $?");
  EXPECT_EQ(shown, "1\n");
  EXPECT_EQ(dir.Get("errors.txt"), "The file, NOSUCH.BAS was not found.  Please try again.\n");
}

}  // namespace
}  // namespace tarnwick
