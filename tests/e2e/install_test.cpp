// Installing like any other command-line tool, and the manual page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::TempDir;

TEST(Install, PutsTheBinaryAndTheManualPageUnderThePrefix) {
  TempDir prefix;
  const std::string command = std::string("cmake --install ") + TARNWICK_BUILD_DIR + " --prefix " +
                              prefix.path().string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto binary = prefix.path() / "bin" / "tarnwick";
  ASSERT_TRUE(std::filesystem::exists(binary));
  EXPECT_TRUE(std::filesystem::exists(prefix.path() / "share" / "man" / "man1" / "tarnwick.1"));

  // The installed binary does the job on the example.
  TempDir work;
  std::filesystem::copy_file(std::string(TARNWICK_SOURCE_DIR) + "/examples/ledger.bas", work.path() / "ledger.bas");
  const std::string run = "cd " + work.path().string() + " && " + binary.string() + " ledger /p < /dev/null > screen.txt";
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string list = work.Get("ledger.tw");
  EXPECT_NE(list.find("Summary Report"), std::string::npos);
  EXPECT_NE(work.Get("screen.txt").find("Tarnwick finished."), std::string::npos);
}

TEST(ManualPage, FormatsWithoutWarnings) {
  if (std::system("command -v groff > /dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  const std::string page = std::string(TARNWICK_SOURCE_DIR) + "/doc/tarnwick.1";
  const std::string command = "groff -man -ww -z " + page + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_EQ(output, "");
}

}  // namespace
}  // namespace tarnwick
