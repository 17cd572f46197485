// The Debian package, made with CPack from this build directory into a
// temporary one, taken apart with dpkg-deb (never installed), and checked
// by lintian when it is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/fake_host.h"
#include "support/fixture_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::ReadFile;
using testing::Shell;
using testing::TempDir;

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string Chomped(std::string text) {
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

// The package, made once for all the tests of this process.
struct Package {
  TempDir out;
  std::string arch;
  std::string deb;
  std::string skipped;  // why it was not made: dpkg-dev is missing
  std::string failed;   // what went wrong in making it

  static const Package& Get() {
    static const Package package;
    return package;
  }

 private:
  Package() {
    if (!Installed("dpkg-deb") || !Installed("dpkg-shlibdeps")) {
      skipped = "dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
      return;
    }
    const std::string log = out.File("cpack.log");
    const std::string cpack = std::string(TARNWICK_CPACK) + " -G DEB -B " + out.path().string() + " --config " +
                              TARNWICK_BUILD_DIR + "/CPackConfig.cmake > " + log + " 2>&1";
    const bool made = std::system(cpack.c_str()) == 0;
    arch = Chomped(Shell("dpkg --print-architecture"));
    // The program's version as it stands, with no Debian revision.
    deb = out.File("tarnwick_1.00P_" + arch + ".deb");
    if (!made || !std::filesystem::exists(deb)) failed = "no " + deb + ":\n" + ReadFile(log);
  }
};

class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!package_.skipped.empty()) GTEST_SKIP() << package_.skipped;
    ASSERT_EQ(package_.failed, "");
  }

  const Package& package_ = Package::Get();
  const std::string& arch_ = package_.arch;
  const std::string& deb_ = package_.deb;
};

TEST_F(DebianPackage, HoldsTheBinaryTheManualPageTheCopyrightAndTheChangelog) {
  // Every entry with its mode and owner: the program, the page compressed
  // as Debian keeps them, the copyright file, the changelog, and their
  // directories.
  EXPECT_EQ(Shell("dpkg-deb -c " + deb_ + " | awk '{print $1, $2, $6}'"),
            "drwxr-xr-x root/root ./usr/\n"
            "drwxr-xr-x root/root ./usr/bin/\n"
            "-rwxr-xr-x root/root ./usr/bin/tarnwick\n"
            "drwxr-xr-x root/root ./usr/share/\n"
            "drwxr-xr-x root/root ./usr/share/doc/\n"
            "drwxr-xr-x root/root ./usr/share/doc/tarnwick/\n"
            "-rw-r--r-- root/root ./usr/share/doc/tarnwick/changelog.gz\n"
            "-rw-r--r-- root/root ./usr/share/doc/tarnwick/copyright\n"
            "drwxr-xr-x root/root ./usr/share/man/\n"
            "drwxr-xr-x root/root ./usr/share/man/man1/\n"
            "-rw-r--r-- root/root ./usr/share/man/man1/tarnwick.1.gz\n");
  EXPECT_EQ(Shell("dpkg-deb -f " + deb_ + " Package Version Architecture"),
            "Package: tarnwick\nVersion: 1.00P\nArchitecture: " + arch_ + "\n");
  // Computed from the libraries the binary links: the C and C++ runtimes
  // at least, each with a lowest version.
  const std::string depends = Shell("dpkg-deb -f " + deb_ + " Depends");
  EXPECT_NE(depends.find("libc6 (>= "), std::string::npos) << depends;
  EXPECT_NE(depends.find("libstdc++6 (>= "), std::string::npos) << depends;
  // A maintainer with a mail address.
  const std::string maintainer = Chomped(Shell("dpkg-deb -f " + deb_ + " Maintainer"));
  EXPECT_NE(maintainer.find(" <"), std::string::npos) << maintainer;
  EXPECT_NE(maintainer.find('@'), std::string::npos) << maintainer;
  EXPECT_EQ(maintainer.back(), '>') << maintainer;

  // Unpacked (not installed): the program runs, the page is the manual,
  // the copyright file the licence.
  TempDir unpacked;
  const std::string root = unpacked.File("root");
  ASSERT_EQ(std::system(("dpkg-deb -x " + deb_ + " " + root).c_str()), 0);
  const std::string program = root + "/usr/bin/tarnwick";
  EXPECT_EQ(Shell(program + " --version"), "tarnwick 1.00P\n");
  EXPECT_EQ(Shell("gzip -dc " + root + "/usr/share/man/man1/tarnwick.1.gz"),
            ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/doc/tarnwick.1"));
  EXPECT_EQ(ReadFile(root + "/usr/share/doc/tarnwick/copyright"),
            ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/cmake/copyright"));

  // The program uses the system's shared libraries (it has a program
  // interpreter and needs libraries), and is stripped of its symbols.
  const std::string dynamic = Shell("readelf -dW " + program);
  EXPECT_NE(dynamic.find("(NEEDED)"), std::string::npos) << dynamic;
  EXPECT_NE(Shell("readelf -lW " + program).find("Requesting program interpreter"), std::string::npos);
  const std::string sections = Shell("readelf -SW " + program);
  EXPECT_EQ(sections.find(".symtab"), std::string::npos) << sections;
  EXPECT_EQ(sections.find(".debug_"), std::string::npos) << sections;

  // The changelog, in Debian's format: its one entry is of this version,
  // signed by the maintainer of the package.
  std::istringstream changelog(Shell("gzip -dc " + root + "/usr/share/doc/tarnwick/changelog.gz"));
  std::string first;
  std::getline(changelog, first);
  EXPECT_EQ(first, "tarnwick (1.00P) unstable; urgency=medium");
  std::string line;
  std::string trailer;
  while (std::getline(changelog, line)) {
    if (line.rfind(" -- ", 0) == 0) trailer = line;
  }
  EXPECT_EQ(trailer.rfind(" -- " + maintainer + "  ", 0), 0u) << trailer;
}

// lintian, Debian's package checker, finds no error and no warning (the
// informational notes it prints with -I are not counted).
TEST_F(DebianPackage, PassesLintian) {
  if (!Installed("lintian")) GTEST_SKIP() << "lintian is not installed";
  TempDir scratch;
  const std::string log = scratch.File("lintian.log");
  // lintian unpacks the package in TMPDIR: this test's own directory.
  const std::string lintian = "TMPDIR=" + scratch.path().string() + " lintian --fail-on error,warning " + deb_ + " > " +
                              log + " 2>&1";
  const int status = std::system(lintian.c_str());
  const std::string report = ReadFile(log);
  EXPECT_EQ(status, 0) << report;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_FALSE(line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) << line;
  }
}

}  // namespace
}  // namespace tarnwick
