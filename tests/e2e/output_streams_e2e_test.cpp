// Where the final screen goes when the output is not a terminal: a run
// that ends in a report writes it to standard error and nothing to standard
// output; every other run writes it to standard output. A write to standard
// output that fails is a failure of its own, said on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
