// The Debian package, made with CPack from this build directory into a
// temporary one, taken apart with dpkg-deb (never installed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/fake_host.h"
#include "support/fixture_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::ReadFile;
using testing::Shell;
using testing::TempDir;

TEST(DebianPackage, HoldsTheProgramTheCompressedManualPageAndTheCopyright) {
  if (std::system("command -v dpkg-deb > /dev/null 2>&1 && command -v dpkg-shlibdeps > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
  }
  TempDir out;
  const std::string log = out.File("cpack.log");
  const std::string cpack = std::string(TARNWICK_CPACK) + " -G DEB -B " + out.path().string() + " --config " +
                            TARNWICK_BUILD_DIR + "/CPackConfig.cmake > " + log + " 2>&1";
  ASSERT_EQ(std::system(cpack.c_str()), 0) << ReadFile(log);

  std::string arch = Shell("dpkg --print-architecture");
  arch.erase(arch.find_last_not_of('\n') + 1);
  const std::string deb = out.File("tarnwick_" + std::string(TARNWICK_PROJECT_VERSION) + "_" + arch + ".deb");
  ASSERT_TRUE(std::filesystem::exists(deb)) << ReadFile(log);

  // Every entry with its mode and owner: the program, the page compressed
  // as Debian keeps them, the copyright file, and their directories.
  EXPECT_EQ(Shell("dpkg-deb -c " + deb + " | awk '{print $1, $2, $6}'"),
            "drwxr-xr-x root/root ./usr/\n"
            "drwxr-xr-x root/root ./usr/bin/\n"
            "-rwxr-xr-x root/root ./usr/bin/tarnwick\n"
            "drwxr-xr-x root/root ./usr/share/\n"
            "drwxr-xr-x root/root ./usr/share/doc/\n"
            "drwxr-xr-x root/root ./usr/share/doc/tarnwick/\n"
            "-rw-r--r-- root/root ./usr/share/doc/tarnwick/copyright\n"
            "drwxr-xr-x root/root ./usr/share/man/\n"
            "drwxr-xr-x root/root ./usr/share/man/man1/\n"
            "-rw-r--r-- root/root ./usr/share/man/man1/tarnwick.1.gz\n");
  EXPECT_EQ(Shell("dpkg-deb -f " + deb + " Package Version Architecture"),
            "Package: tarnwick\nVersion: " + std::string(TARNWICK_PROJECT_VERSION) + "\nArchitecture: " + arch + "\n");
  // Computed from the shared libraries the binary links, each with a
  // lowest version: the C and C++ runtimes when it is linked the default
  // way, the C runtime alone when the C++ runtime is linked in, and none
  // at all for a static binary.
  const std::string depends = Shell("dpkg-deb -f " + deb + " Depends");
  const std::string link = TARNWICK_PRODUCT_LINK;
  EXPECT_EQ(depends.find("libc6 (>= ") != std::string::npos, link != "full") << link << ": " << depends;
  EXPECT_EQ(depends.find("libstdc++6 (>= ") != std::string::npos, link == "none") << link << ": " << depends;
  if (link == "full") {
    EXPECT_EQ(depends.find_first_not_of(" \n"), std::string::npos) << depends;
  }

  // Unpacked (not installed): the program runs, the page is the manual.
  const std::string root = out.File("root");
  ASSERT_EQ(std::system(("dpkg-deb -x " + deb + " " + root).c_str()), 0);
  EXPECT_EQ(Shell(root + "/usr/bin/tarnwick --version"), "tarnwick " + std::string(TARNWICK_PROJECT_VERSION) + "\n");
  EXPECT_EQ(Shell("gzip -dc " + root + "/usr/share/man/man1/tarnwick.1.gz"),
            ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/doc/tarnwick.1"));
  EXPECT_EQ(ReadFile(root + "/usr/share/doc/tarnwick/copyright"),
            ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/cmake/copyright"));
}

}  // namespace
}  // namespace tarnwick
