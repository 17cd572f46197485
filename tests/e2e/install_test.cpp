// Installing like any other command-line tool, and the manual page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/fake_host.h"
#include "support/fixture_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::ReadFile;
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

// The licence: LICENSE at the top of the tree, and the copyright file of
// the Debian package, which says the same in Debian's machine-readable
// form (a License field whose continuation lines are the text, each line
// indented by a blank and an empty line written as " .").
TEST(Licence, TheDebianCopyrightFileHoldsTheLicenceOfTheTree) {
  const std::string licence = ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/LICENSE");
  ASSERT_EQ(licence.rfind("MIT License\n\nCopyright (c) 2026 The Tarnwick developers\n\n", 0), 0u) << licence;
  const std::string terms = licence.substr(licence.find("Permission is hereby granted"));

  std::istringstream copyright(ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/cmake/copyright"));
  std::string line;
  std::getline(copyright, line);
  EXPECT_EQ(line, "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  std::string fields;
  while (std::getline(copyright, line) && line != "License: Expat") fields += line + "\n";
  EXPECT_NE(fields.find("\nFiles: *\nCopyright: 2026 The Tarnwick developers\n"), std::string::npos) << fields;
  std::string text;
  while (std::getline(copyright, line)) {
    ASSERT_EQ(line.rfind(' ', 0), 0u) << "not a continuation line: " << line;
    text += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  EXPECT_EQ(text, terms);
}

}  // namespace
}  // namespace tarnwick
