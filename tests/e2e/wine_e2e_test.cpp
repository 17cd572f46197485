// tarnwick.exe, cross-built for Windows, under Wine: in a pipe its output,
// list files and defaults file are byte for byte those of this platform's
// build (the date and the times masked); in a real console (Wine in a tmux
// pane) its screen, colours, pauses and Ctrl-C. Skipped, with the reason,
// when there is no tarnwick.exe or no Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iterator>
#include <memory>
#include <regex>
#include <thread>

#include "support/ansi_capture.h"
#include "support/fake_host.h"
#include "support/fixture_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::BinaryResult;
using testing::CapturedRow;
using testing::ExpectColours;
using testing::FindRow;
using testing::ParseCapture;
using testing::ReadFile;
using testing::RowGlyphs;
using testing::RunBinary;
using testing::TempDir;
using testing::Tmux;
using testing::Wine;

using testing::kBlueBg;
using testing::kBlueFg;
using testing::kBrownBg;
using testing::kYellowFg;

const std::string kSource = TARNWICK_SOURCE_DIR;
const std::string kFixtures = TARNWICK_FIXTURES;

// The date and the times, and the free stack of the memory figures (a
// Windows thread gets a smaller stack than a Linux one).
std::string MaskClock(const std::string& text) {
  const std::string dated = std::regex_replace(text, std::regex("[0-9]{2}-[0-9]{2}-[0-9]{4}"), "MM-DD-YYYY");
  const std::string timed = std::regex_replace(dated, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
  return std::regex_replace(timed, std::regex("Stack Space: +%?[0-9,]+"), "Stack Space: n");
}

// The colours in force at the end of terminal output: every SGR sequence
// applied in turn (0 resets both, 39 and 49 the terminal's own).
struct Colours {
  int fg = -1, bg = -1;
};
Colours ColoursAtEnd(const std::string& output) {
  Colours colours;
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (std::sregex_iterator it(output.begin(), output.end(), sgr), end; it != end; ++it) {
    const std::string parameters = (*it)[1];
    for (size_t start = 0, stop = 0; stop != std::string::npos; start = stop + 1) {
      stop = parameters.find(';', start);
      const std::string field = parameters.substr(start, stop - start);
      const int n = field.empty() ? 0 : std::stoi(field);
      if (n == 0) colours = {};
      if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) colours.fg = n;
      if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) colours.bg = n;
      if (n == 39) colours.fg = -1;
      if (n == 49) colours.bg = -1;
    }
  }
  return colours;
}

class WineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!wine_.missing().empty()) GTEST_SKIP() << "tarnwick.exe cannot run under Wine: " << wine_.missing();
  }
  const Wine& wine_ = Wine::Get();
};

// One program run by both builds, each in a directory of its own.
struct BothRuns {
  BinaryResult posix, windows;
  TempDir posix_dir, windows_dir;
};

using WineInAPipe = WineTest;

// Runs every case (anything with `source`, a path or empty, the `name` it
// gets, and `arguments`) with both builds, all side by side: each run
// spends seconds in its pauses.
template <typename Cases>
std::vector<std::unique_ptr<BothRuns>> RunAll(const Wine& wine, const Cases& cases) {
  std::vector<std::unique_ptr<BothRuns>> runs;
  std::vector<std::future<void>> done;
  for (const auto& c : cases) {
    BothRuns& run = *runs.emplace_back(std::make_unique<BothRuns>());
    for (const TempDir* dir : {&run.posix_dir, &run.windows_dir}) {
      if (!c.source.empty()) std::filesystem::copy_file(c.source, dir->path() / c.name);
    }
    done.push_back(std::async(std::launch::async,
                              [&run, &c] { run.posix = RunBinary(run.posix_dir.path().string(), c.arguments); }));
    done.push_back(std::async(std::launch::async, [&run, &c, &wine] {
      run.windows = wine.Run(run.windows_dir.path().string(), c.arguments);
    }));
  }
  for (std::future<void>& d : done) d.get();
  return runs;
}

// The example and our fixtures under every switch that changes the list:
// the same exit status, plain screen, list file and defaults file.
TEST_F(WineInAPipe, ListFilesAndScreensAreThoseOfThisBuild) {
  const struct {
    std::string source, name, list;
    std::vector<std::string> arguments;
  } cases[] = {
      {kSource + "/examples/ledger.bas", "ledger.bas", "ledger.tw", {"ledger"}},
      {kSource + "/examples/ledger.bas", "ledger.bas", "ledger.tw", {"ledger", "/p", "/u", "/l:3"}},
      {kSource + "/examples/ledger.bas", "ledger.bas", "out.lst", {"ledger.bas", "out.lst", "/bw", "/s"}},
      {kFixtures + "/list/basic.bas", "basic.bas", "basic.tw", {"basic"}},
      {kFixtures + "/list/paged.bas", "paged.bas", "paged.tw", {"paged", "/p"}},
      {kFixtures + "/list/empty.bas", "empty.bas", "empty.tw", {"empty", "/w:5"}},
      {kFixtures + "/hostile/escapes.bas", "escapes.bas", "escapes.tw", {"escapes", "/s", "/p"}},
      {kFixtures + "/hostile/control_bytes.bas", "control.bas", "control.tw", {"control", "/s"}},
  };
  const auto all = RunAll(wine_, cases);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const BothRuns& runs = *all[i];
    std::string what = c.name;
    for (const std::string& a : c.arguments) what += " " + a;
    EXPECT_EQ(runs.posix.status, 0) << what;
    EXPECT_EQ(runs.windows.status, runs.posix.status) << what;
    EXPECT_EQ(MaskClock(runs.windows.output), MaskClock(runs.posix.output)) << what;
    const std::string list = runs.windows_dir.Get(c.list);
    ASSERT_FALSE(list.empty()) << what;
    EXPECT_EQ(list.back(), '\x1a') << what;  // closing byte 26, written as it stands
    EXPECT_EQ(MaskClock(list), MaskClock(runs.posix_dir.Get(c.list))) << what;
    EXPECT_EQ(runs.windows_dir.Get("tarnwick.def"), runs.posix_dir.Get("tarnwick.def")) << what;
    EXPECT_EQ(runs.windows_dir.Get(c.name), ReadFile(c.source)) << what;
  }
}

// The reports end the run with status 1, their screen on standard error,
// and the usage screen with 2 on standard output: the same texts on the
// same streams as here.
TEST_F(WineInAPipe, ReportsAndTheUsageScreen) {
  const struct {
    std::string source, name;
    std::vector<std::string> arguments;
    int status;
    std::string start;  // how the screen begins
  } cases[] = {
      {"", "", {"nosuch"}, 1, "The file, NOSUCH.BAS was not found.  Please try again.\n"},
      {"", "", {}, 2, "ver. 1.00P     Tarnwick Source File Cross-Referencer for Power-BASIC\n\n"},
      {kFixtures + "/list/basic.bas", "basic.bas", {"basic", "/w:3"}, 1, ""},
      {kFixtures + "/list/empty.bas", "empty.bas", {"empty"}, 1, ""},
  };
  const auto all = RunAll(wine_, cases);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const BothRuns& runs = *all[i];
    std::string what = "tarnwick";
    for (const std::string& a : c.arguments) what += " " + a;
    EXPECT_EQ(runs.posix.status, c.status) << what;
    EXPECT_EQ(runs.windows.status, c.status) << what;
    const std::string& screen = c.status == 1 ? runs.windows.errors : runs.windows.output;
    EXPECT_EQ((c.status == 1 ? runs.windows.output : runs.windows.errors), "") << what;
    EXPECT_EQ(screen.rfind(c.start, 0), 0u) << what << "\n" << screen;
    EXPECT_EQ(screen.find('\x1b'), std::string::npos) << what;
    EXPECT_EQ(MaskClock(runs.windows.output), MaskClock(runs.posix.output)) << what;
    EXPECT_EQ(MaskClock(runs.windows.errors), MaskClock(runs.posix.errors)) << what;
  }
}

// Names as Windows users type them: a drive letter and backslashes (Wine
// shows the Unix file system as drive Z:), and a subdirectory.
TEST_F(WineInAPipe, DriveLettersAndBackslashes) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "src");
  std::filesystem::copy_file(kFixtures + "/list/basic.bas", dir.path() / "src" / "basic.bas");
  std::string windows_path = "Z:" + (dir.path() / "src" / "basic.bas").string();
  std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
  const BinaryResult absolute = wine_.Run(dir.path().string(), {windows_path, "/p"});
  EXPECT_EQ(absolute.status, 0) << absolute.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "src" / "basic.tw"));
  EXPECT_NE(absolute.output.find("Printed:   10 unique, non-reserved words to BASIC.TW"), std::string::npos)
      << absolute.output;

  const BinaryResult relative = wine_.Run(dir.path().string(), {"src\\basic.bas", "..\\" + dir.path().filename().string() + "\\out.tw"});
  EXPECT_EQ(relative.status, 0) << relative.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out.tw"));
}

// The list file is never the open source, whatever spelling reaches it: on
// Windows letter case does not tell files apart, ".\" is the current
// directory, and a hard link is the same file under another name. The
// default list name is taken instead and the source keeps every byte.
TEST_F(WineInAPipe, AnotherSpellingOfTheSourceIsNeverTheList) {
  const std::string source = ReadFile(kFixtures + "/list/basic.bas");
  for (const char* list : {"PROG.BAS", ".\\prog.bas", "Prog.Bas", "hard.bas"}) {
    TempDir dir;
    dir.Put("prog.bas", source);
    std::filesystem::create_hard_link(dir.path() / "prog.bas", dir.path() / "hard.bas");
    const BinaryResult run = wine_.Run(dir.path().string(), {"prog.bas", list});
    EXPECT_EQ(run.status, 0) << list << "\n" << run.output;
    EXPECT_EQ(dir.Get("prog.bas"), source) << list;
    EXPECT_NE(dir.Get("prog.tw").find("Summary Report"), std::string::npos) << list;
  }
  // The default list name x.tw of the source x.tw: both tries fail.
  TempDir dir;
  dir.Put("x.tw", source);
  const BinaryResult run = wine_.Run(dir.path().string(), {"X.TW"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "The file, X.TW was not found.  Please try again.\nIt is the source file.\n");
  EXPECT_EQ(dir.Get("x.tw"), source);
}

// Names outside the ANSI code page open (the wide command line reaches
// the file by its UTF-16 name), and a name shows by its characters in code
// page 437 as on this platform: é as É once upper-cased (byte 0x90), a
// character the code page lacks as "?".
TEST_F(WineInAPipe, NamesOutsideTheAnsiCodePage) {
  const struct {
    std::string source, name, list;
    std::vector<std::string> arguments;
    std::string shown;  // the source's name as the plain screen shows it
  } cases[] = {
      {kFixtures + "/list/basic.bas", "\u0436\u0443\u043a.bas", "\u0436\u0443\u043a.tw", {"\u0436\u0443\u043a"},
       "???.BAS"},
      {kFixtures + "/list/basic.bas", "caf\u00e9.bas", "caf\u00e9.tw", {"caf\u00e9.bas", "/p"}, "CAF\u00c9.BAS"},
      {kFixtures + "/list/basic.bas", "\u03b1.bas", "\u00df\u00e6.lst", {"\u03b1", "\u00df\u00e6.lst"}, "\u03b1.BAS"},
  };
  const auto all = RunAll(wine_, cases);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const BothRuns& runs = *all[i];
    EXPECT_EQ(runs.windows.status, 0) << c.name << "\n" << runs.windows.output;
    EXPECT_NE(runs.windows.output.find("Tarnwick Cross-Reference List for " + c.shown), std::string::npos)
        << c.name << "\n" << runs.windows.output;
    EXPECT_EQ(MaskClock(runs.windows.output), MaskClock(runs.posix.output)) << c.name;
    const std::string list = runs.windows_dir.Get(c.list);
    ASSERT_FALSE(list.empty()) << c.name;
    EXPECT_EQ(MaskClock(list), MaskClock(runs.posix_dir.Get(c.list))) << c.name;
  }
  // The list's bytes are code page 437: É is 0x90, α 0xE0, ß 0xE1, æ 0x91
  // (none of the last three is one of the letters upper-casing changes).
  EXPECT_NE(all[1]->windows_dir.Get("caf\u00e9.tw").find("Source: CAF\x90.BAS      List: CAF\x90.TW"),
            std::string::npos);
  EXPECT_NE(all[2]->windows_dir.Get("\u00df\u00e6.lst").find("Source: \xe0.BAS      List: \xe1\x91.LST"),
            std::string::npos);
  // Not found, the name shows as typed, by its characters.
  TempDir dir;
  const BinaryResult missing = wine_.Run(dir.path().string(), {"\u00e9t\u00e9"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors, "The file, \u00c9T\u00c9.BAS was not found.  Please try again.\n");
}

// A whole program (/i) in a directory whose name is beyond ASCII, with
// includes whose names are too: each include reaches the file the POSIX
// build reaches. An include's name is its bytes in the source, taken as
// UTF-8 as every other name is: the Latin-1 é of "caf\xe9.inc" is not
// UTF-8 and names no file here either. The file whose name is "café.inc"
// in UTF-8 read as the ANSI code page, cafÃ©.inc, is a file of its own.
TEST_F(WineInAPipe, IncludesBeyondAsciiInADirectoryBeyondAscii) {
  const std::string main = "j\u00fcrgen/main.bas";
  const std::string text = "$INCLUDE \"a.inc\"\r\n"
                           "$INCLUDE \"caf\u00e9.inc\"\r\n"
                           "$INCLUDE \"\u0436\u0443\u043a\\\u03c9.inc\"\r\n"
                           "$INCLUDE \"caf\u00c3\u00a9.inc\"\r\n"
                           "$INCLUDE \"caf\xe9.inc\"\r\n"
                           "$INCLUDE \"A.INC\"\r\n"
                           "Main = 1\r\n";
  TempDir posix_dir, windows_dir;
  for (const TempDir* dir : {&posix_dir, &windows_dir}) {
    std::filesystem::create_directories(dir->path() / "j\u00fcrgen" / "\u0436\u0443\u043a");
    dir->Put(main, text);
    dir->Put("j\u00fcrgen/a.inc", "InA = 1\r\n");
    dir->Put("j\u00fcrgen/caf\u00e9.inc", "InCafe = 1\r\n");
    dir->Put("j\u00fcrgen/caf\u00c3\u00a9.inc", "InOther = 1\r\n");
    dir->Put("j\u00fcrgen/\u0436\u0443\u043a/\u03c9.inc", "InOmega = 1\r\n");
  }
  const std::vector<std::string> arguments = {"j\u00fcrgen\\main.bas", "/i"};
  auto windows = std::async(std::launch::async, [&] { return wine_.Run(windows_dir.path().string(), arguments); });
  const BinaryResult posix = RunBinary(posix_dir.path().string(), arguments);
  const BinaryResult run = windows.get();
  EXPECT_EQ(posix.status, 3) << posix.output;
  EXPECT_EQ(run.status, 3) << run.output;
  const std::string list = windows_dir.Get("j\u00fcrgen/main.tw");
  // The entries, file by file: the labels are the names by their code
  // page 437 characters, upper-cased, as the titles show names: e-acute is
  // byte 130, its capital 144; omega, A-tilde and the copyright sign are
  // not in the code page, so "?". A line number is printed in the field
  // that starts at byte 24.
  const auto numbered = [](std::string name, int line) {
    name.resize(23, ' ');
    return name + " " + std::to_string(line) + " \r\n";
  };
  const std::string all_entries = "InA\r\n" + numbered("  A.INC", 1) +                  //
                                  "InCafe\r\n" + numbered("  CAF\x90.INC", 1) +  //
                                  "InOmega\r\n" + numbered("  ?.INC", 1) +        //
                                  "InOther\r\n" + numbered("  CAF??.INC", 1) +    //
                                  numbered("Main", 7);
  EXPECT_NE(list.find(all_entries), std::string::npos) << list;
  EXPECT_NE(list.find("Files not read:\r\n"
                      "  \"caf\xe9.inc\": not found, included at MAIN.BAS line 5\r\n"),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("  A.INC, included at MAIN.BAS line 6\r\n"), std::string::npos) << list;
  // The path of the files table by the same rule: u-umlaut is byte 129.
  EXPECT_NE(list.find("j\x81rgen\\???\\?.inc, MAIN.BAS line 3\r\n"), std::string::npos) << list;
  // The rest as on POSIX, but for the separator in the paths of the files
  // read.
  std::string slashed = list;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  EXPECT_EQ(MaskClock(slashed), MaskClock(posix_dir.Get("j\u00fcrgen/main.tw")));
  EXPECT_EQ(MaskClock(run.output), MaskClock(posix.output));
}

// The list name "-": the list on standard output, byte for byte the list
// of a file named "-" (".\\-"), and the screen nowhere (standard error is
// no console here), with a drive-letter and a long UNC source alike.
TEST_F(WineInAPipe, ListNamedDashGoesToStandardOutput) {
  TempDir dir;
  std::filesystem::copy_file(kFixtures + "/list/basic.bas", dir.path() / "basic.bas");
  std::string drive = "Z:" + dir.File("basic.bas");
  std::replace(drive.begin(), drive.end(), '/', '\\');
  for (const std::string& source : {std::string("basic.bas"), drive, "\\\\?\\" + drive}) {
    const BinaryResult piped = wine_.Run(dir.path().string(), {source, "-", "/p"});
    EXPECT_EQ(piped.status, 0) << source << "\n" << piped.errors;
    EXPECT_EQ(piped.errors, "") << source;
    EXPECT_FALSE(dir.Exists("-")) << source;
    const BinaryResult filed = wine_.Run(dir.path().string(), {source, ".\\-", "/p"});
    EXPECT_EQ(filed.status, 0) << source;
    ASSERT_TRUE(dir.Exists("-")) << source;
    EXPECT_TRUE(MaskClock(piped.output) == MaskClock(dir.Get("-"))) << source << "\n" << piped.output;
    std::filesystem::remove(dir.path() / "-");
  }
}

// Several sources, quiet: a run for each, its own list, no screen, the
// worst status.
TEST_F(WineInAPipe, SeveralSourcesQuiet) {
  TempDir dir;
  for (const char* name : {"a.bas", "b.bas", "c.bas"}) {
    std::filesystem::copy_file(kFixtures + "/list/basic.bas", dir.path() / name);
  }
  BinaryResult run = wine_.Run(dir.path().string(), {"a.bas", "b.bas", "c.bas", "/q"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "");
  for (const char* list : {"a.tw", "b.tw", "c.tw"}) {
    EXPECT_NE(dir.Get(list).find("Summary Report"), std::string::npos) << list;
  }
  run = wine_.Run(dir.path().string(), {"a.bas", "gone.bas", "c.bas", "/q"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "The file, GONE.BAS was not found.  Please try again.\n");
}

// A run that fails leaves the old list as it was and no temporary file; a
// run that ends well replaces it.
TEST_F(WineInAPipe, FailedRunLeavesTheOldList) {
  TempDir dir;
  std::filesystem::copy_file(kFixtures + "/list/basic.bas", dir.path() / "basic.bas");
  const std::string old_list = "\r\n12-19-2026   Tarnwick Cross-Reference List  10:00:00\r\nOld   1\r\n";
  dir.Put("basic.tw", old_list);
  const BinaryResult failed = wine_.Run(dir.path().string(), {"basic.bas", "/w:2"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(dir.Get("basic.tw"), old_list);
  EXPECT_FALSE(dir.Exists("basic.tw.new"));
  const BinaryResult done = wine_.Run(dir.path().string(), {"basic.bas"});
  EXPECT_EQ(done.status, 0);
  EXPECT_NE(dir.Get("basic.tw").find("Summary Report"), std::string::npos);
  EXPECT_FALSE(dir.Exists("basic.tw.new"));
}

// "--version" is one line that ends in LF, as everything else written.
TEST_F(WineInAPipe, VersionLineEndsInLineFeed) {
  TempDir dir;
  const BinaryResult version = wine_.Run(dir.path().string(), {"--version"});
  EXPECT_EQ(version.status, 0);
  ASSERT_FALSE(version.output.empty());
  EXPECT_EQ(version.output, RunBinary(dir.path().string(), {"--version"}).output);
  EXPECT_EQ(version.output.find('\r'), std::string::npos);
  EXPECT_EQ(version.output.back(), '\n');
}

// A directory named as the source does not open.
TEST_F(WineInAPipe, DirectoryIsNotASource) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "prog.bas");
  const BinaryResult run = wine_.Run(dir.path().string(), {"prog.bas"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "The file, PROG.BAS was not found.  Please try again.\nIt is a directory.\n");
}

// Paths as a shell writes them, the same as on POSIX: a slash after an
// existing directory belongs to the name, and a quoted name with a blank
// whose directory exists is one name; the list goes beside the source.
TEST_F(WineInAPipe, PathsAsTheShellWritesThem) {
  const struct {
    std::vector<std::string> arguments;
    std::string list;
    bool paginated;
  } cases[] = {
      {{"src/prog.bas/p"}, "src/prog.tw", true},
      {{"Jane Doe\\prog.bas"}, "Jane Doe/prog.tw", false},
      {{"prog/p"}, "prog.tw", true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "src");
    std::filesystem::create_directory(dir.path() / "Jane Doe");
    for (const char* name : {"src/prog.bas", "Jane Doe/prog.bas", "prog.bas"}) dir.Put(name, "Total = 1\r\n");
    const BinaryResult run = wine_.Run(dir.path().string(), c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments.front() << "\n" << run.output;
    ASSERT_TRUE(dir.Exists(c.list)) << c.arguments.front();
    EXPECT_EQ(dir.Get(c.list).find("Page   1") != std::string::npos, c.paginated) << c.arguments.front();
  }
  // Absolute names with slashes: from the root of the current drive (Z:,
  // the Unix root, under Wine), with a drive letter, and as a long UNC
  // path; the switch after the name still counts.
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "src");
  dir.Put("src/prog.bas", "Total = 1\r\n");
  const std::string rooted = (dir.path() / "src" / "prog.bas").string();
  std::string unc = "\\\\?\\Z:" + (dir.path() / "out.tw").string();
  std::replace(unc.begin(), unc.end(), '/', '\\');
  const struct {
    std::vector<std::string> arguments;
    std::string list;
    bool paginated;
  } absolute[] = {
      {{rooted + "/p"}, "src/prog.tw", true},
      {{"Z:" + rooted, "/u"}, "src/prog.tw", false},
      {{"src\\prog.bas", unc}, "out.tw", false},
      {{"src/prog.bas", dir.File("rooted.tw") + "/p"}, "rooted.tw", true},
  };
  for (const auto& c : absolute) {
    std::filesystem::remove(dir.path() / c.list);
    const BinaryResult run = wine_.Run(dir.path().string(), c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments.back() << "\n" << run.output;
    ASSERT_TRUE(dir.Exists(c.list)) << c.arguments.back() << "\n" << run.output;
    EXPECT_EQ(dir.Get(c.list).find("Page   1") != std::string::npos, c.paginated) << c.arguments.back();
  }
}


// Wine in an 80 x 25 tmux pane: a real Windows console.
class WineInAConsole : public WineTest {
 protected:
  void SetUp() override {
    WineTest::SetUp();
    if (IsSkipped()) return;
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::copy_file(kSource + "/examples/ledger.bas", dir_.path() / "ledger.bas");
  }

  void Start(Tmux& tmux, const std::string& arguments) {
    tmux.Run(wine_.ShellLine(arguments));
  }

  // After the end: the exit status, and a terminal with line editing and
  // echo back, the shell's text in the terminal's own colours and the
  // cursor shown.
  void ExpectStatusAndSaneTerminal(Tmux& tmux, const std::string& status) {
    tmux.Type("echo rc=$?");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("rc=" + status + "\n")) << tmux.Capture();
    // Wine's console hands the terminal back in its own time after the
    // program has ended, a moment later on a busy machine: look again
    // until it has.
    bool sane = false;
    for (int look = 1; look <= 20 && !sane; ++look) {
      // The mark as printed, not as typed: LOOK-$((n)) shows as LOOK-n.
      const std::string mark = "LOOK-" + std::to_string(look);
      tmux.Type("stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo LOOK-$((" +
                std::to_string(look) + "))");
      tmux.SendKeys({"Enter"});
      ASSERT_TRUE(tmux.WaitFor(mark + "\n")) << tmux.Capture();
      sane = tmux.Capture().find("icanon echo " + mark) != std::string::npos;
      if (!sane) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(sane) << "no line editing and echo after the run\n" << tmux.Capture();
    const auto rows = ParseCapture(tmux.Capture(true));
    const int done = FindRow(rows, "rc=" + status);
    ASSERT_GE(done, 0);
    ExpectColours(rows[done], 4, -1, -1, "the shell's output");
    EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1\n");
  }

  void ExpectPromptBelow(Tmux& tmux, const std::string& last_text, const std::string& status) {
    ASSERT_TRUE(tmux.WaitForPromptBelow(last_text, 15)) << "no prompt below " << last_text << "\n" << tmux.Capture();
    if (HasFatalFailure()) return;
    ExpectStatusAndSaneTerminal(tmux, status);
  }

  TempDir dir_;
};

// The banner on row 10, yellow on blue, goes by quickly: it is read from
// everything the console wrote. The closing summary stays in the window,
// row for row what this build writes in a pipe.
TEST_F(WineInAConsole, BannerAndClosingSummary) {
  Tmux tmux(80, 25, dir_.path().string());
  const std::string record = dir_.File("console.out");
  tmux.Record(record);
  Start(tmux, "ledger");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30)) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitForPromptBelow("Tarnwick finished.", 15)) << tmux.Capture();
  if (HasFatalFailure()) return;

  const std::string written = ReadFile(record);
  const size_t banner = written.find("Initializing Tarnwick.   Please wait ");
  ASSERT_NE(banner, std::string::npos) << written;
  const Colours banner_colours = ColoursAtEnd(written.substr(0, banner));
  EXPECT_EQ(banner_colours.fg, kYellowFg);
  EXPECT_EQ(banner_colours.bg, kBlueBg);
  // On row 10, column 18: the last cursor move before it, then blanks and
  // colour changes only (the console chooses whether it moves to the text
  // or writes the row from its start).
  size_t move = banner;
  size_t move_end = banner;
  for (;;) {
    move = written.rfind("\x1b[", move - 1);
    ASSERT_NE(move, std::string::npos) << "no cursor move before the banner";
    move_end = written.find_first_not_of("0123456789;", move + 2);
    ASSERT_NE(move_end, std::string::npos);
    if (written[move_end] == 'H') break;
    ASSERT_EQ(written[move_end], 'm') << "something else between the cursor move and the banner";
    ASSERT_GT(move, 0u) << "no cursor move before the banner";
  }
  int row = 0;
  int column = 0;
  ASSERT_EQ(std::sscanf(written.c_str() + move, "\x1b[%d;%dH", &row, &column), 2);
  const std::string between = std::regex_replace(written.substr(move_end + 1, banner - move_end - 1),
                                                 std::regex("\x1b\\[[0-9;]*m"), "");
  EXPECT_EQ(between.find_first_not_of(' '), std::string::npos) << between;
  EXPECT_EQ(row, 10);
  EXPECT_EQ(column + static_cast<int>(between.size()), 18);

  const BinaryResult posix = RunBinary(dir_.path().string(), {"ledger"});
  std::string pane;
  for (const CapturedRow& row : ParseCapture(tmux.Capture())) {
    pane += RowGlyphs(row) + "\n";
    if (RowGlyphs(row) == "Tarnwick finished.") break;
  }
  EXPECT_EQ(MaskClock(pane), MaskClock(posix.output));
  const auto rows = ParseCapture(tmux.Capture(true));
  ASSERT_GE(rows.size(), 22u);
  EXPECT_NE(RowGlyphs(rows[0]).find("Tarnwick Cross-Reference List for LEDGER.BAS"), std::string::npos);
  ExpectColours(rows[0], 80, kBlueFg, kBrownBg, "title bar");
  ExpectColours(rows[21], 18, kYellowFg, kBlueBg, "Tarnwick finished.");
  ExpectStatusAndSaneTerminal(tmux, "0");
}

// The echo's pause: the status line on row 25, a key goes on to the next
// page, Q ends the echo, and the run ends normally.
TEST_F(WineInAConsole, EchoPauseAnsweredWithAKeyAndWithQ) {
  Tmux tmux(80, 25, dir_.path().string());
  Start(tmux, "ledger /s");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list", 30)) << tmux.Capture();
  // Wine's console reaches the pane in pieces: the status line may follow
  // the prompt by a moment.
  ASSERT_TRUE(tmux.WaitFor("Tarnwick writing words to    LEDGER.TW")) << tmux.Capture();
  auto rows = ParseCapture(tmux.Capture(true));
  testing::ExpectEchoPauseScreen(rows);
  if (HasFatalFailure()) return;
  const std::string first_page = tmux.Capture();
  const std::string first_status = RowGlyphs(rows[24]);

  // The next page is there once its prompt shows under a status line with
  // new counts; Wine's console may show pieces of the first page a moment
  // after the key, and a key typed before the program waits again would be
  // discarded by its emptying of the keyboard.
  tmux.SendKeys({"Space"});
  for (int tries = 0;; ++tries) {
    const auto now = ParseCapture(tmux.Capture(true));
    if (now.size() >= 25 && RowGlyphs(now[24]) != first_status && FindRow(now, "press Q to Quit") >= 0) break;
    ASSERT_LT(tries, 400) << "the key did not go on to the next page\n" << tmux.Capture();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(tmux.Capture(), first_page);

  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30)) << tmux.Capture();
  ExpectPromptBelow(tmux, "Tarnwick finished.", "0");
  EXPECT_NE(dir_.Get("ledger.tw").find("Screen:   No"), std::string::npos);  // quit at the pause
}

// Esc at the pause ends the echo as Q does: Wine's console gives its key
// event the Esc key code and no character.
TEST_F(WineInAConsole, EscAtThePauseEndsTheEcho) {
  Tmux tmux(80, 25, dir_.path().string());
  Start(tmux, "ledger /s");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list", 30)) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitFor("Tarnwick writing words to    LEDGER.TW")) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30)) << tmux.Capture();
  ExpectPromptBelow(tmux, "Tarnwick finished.", "0");
  EXPECT_NE(dir_.Get("ledger.tw").find("Screen:   No"), std::string::npos);  // ended at the first pause
}

// Keys typed while the passes run are discarded, as a Windows console
// discards them: they neither answer the first pause of the echo nor reach
// the shell after the run. (Wine's console takes typed keys from the
// terminal only once the program asks for input, so the program asks now
// and then while it runs.)
TEST_F(WineInAConsole, KeysTypedDuringThePassesAreDiscarded) {
  Tmux tmux(80, 25, dir_.path().string());
  Start(tmux, "ledger /s");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick Cross-Reference List for LEDGER.BAS", 30)) << tmux.Capture();
  tmux.Type("abc");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list", 30)) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitFor("Tarnwick writing words to    LEDGER.TW")) << tmux.Capture();
  const auto rows = ParseCapture(tmux.Capture(true));
  ASSERT_GE(rows.size(), 25u) << tmux.Capture();
  EXPECT_EQ(RowGlyphs(rows[24]).rfind(" Page:      1  Word:     17", 0), 0u) << "not the first pause\n"
                                                                            << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find("abc"), std::string::npos) << tmux.Capture();
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30)) << tmux.Capture();
  // A key left over would stand before the shell's next command.
  ExpectPromptBelow(tmux, "Tarnwick finished.", "0");
  EXPECT_EQ(tmux.Capture().find("abc"), std::string::npos) << tmux.Capture();
}

// A list written to the console itself (CON) shows its bytes as glyphs:
// a word's escape sequences neither set the terminal's title nor reset
// it, and the list file's own control bytes show as the screen shows them.
TEST_F(WineInAConsole, ListOnTheConsoleIsShownNotObeyed) {
  dir_.Put("title.bas", "A\x1b]2;PWNED\x07" "B = 1\r\nC\x1b" "cD = 2\r\n");
  Tmux tmux(80, 25, dir_.path().string());
  const std::string record = dir_.File("console.out");
  tmux.Record(record);
  const std::string title = tmux.Display("#{pane_title}");
  Start(tmux, "title CON /l:2");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30)) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitForPromptBelow("Tarnwick finished.", 15)) << tmux.Capture();
  // Everything the terminal got: the words and the printer's margin
  // command (Esc "l" 2) as their glyphs, none of them as it stands.
  const std::string written = ReadFile(record);
  for (const char* glyphs : {"A\u2190]2", "PWNED\u2022B", "C\u2190cD", "\u2190l\u263b"}) {
    EXPECT_NE(written.find(glyphs), std::string::npos) << glyphs << "\n" << written;
  }
  EXPECT_EQ(written.find("\x1b]2;PWNED"), std::string::npos);
  EXPECT_EQ(written.find("\x1b" "c"), std::string::npos);
  EXPECT_EQ(tmux.Display("#{pane_title}"), title);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "CON"));
}

// Ctrl-C at the pause ends the run with Windows' status for it,
// STATUS_CONTROL_C_EXIT (0xC000013A), of which Wine hands the shell the low
// byte, 58. The console's modes are put back, so the shell has line editing
// and echo again, in its own colours, and the prompt comes back below the
// last row drawn: the status line on row 25.
TEST_F(WineInAConsole, CtrlCAtThePauseLeavesTheTerminalUsable) {
  Tmux tmux(80, 25, dir_.path().string());
  Start(tmux, "ledger /s");
  ASSERT_TRUE(tmux.WaitFor("press Q to Quit screen list", 30)) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitFor("Tarnwick writing words to    LEDGER.TW")) << tmux.Capture();
  tmux.SendKeys({"C-c"});
  ExpectPromptBelow(tmux, "Tarnwick writing words to    LEDGER.TW", "58");
}

// A console smaller than 80 x 25 ends readable: 80 x 24 has room for the
// final screen's rows, which end as drawn; 70 x 20 gets them as plain lines.
TEST_F(WineInAConsole, SmallerConsolesStillEndReadable) {
  {
    Tmux tmux(80, 24, dir_.path().string());
    Start(tmux, "ledger");
    ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30)) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitForPromptBelow("Tarnwick finished.", 15)) << tmux.Capture();
    if (HasFatalFailure()) return;
    const auto rows = ParseCapture(tmux.Capture(true));
    EXPECT_NE(RowGlyphs(rows[0]).find("Tarnwick Cross-Reference List for LEDGER.BAS"), std::string::npos)
        << tmux.Capture();
    ExpectColours(rows[0], 80, kBlueFg, kBrownBg, "title bar");
  }
  Tmux tmux(70, 20, dir_.path().string());
  Start(tmux, "ledger");
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30)) << tmux.Capture();
  ExpectPromptBelow(tmux, "Tarnwick finished.", "0");
  const std::string plain = tmux.Capture();
  EXPECT_NE(plain.find("Printed:   56 unique, non-reserved words to LEDGER.TW"), std::string::npos) << plain;
}

// A word holding ESC [ 3 1 m is shown as glyphs in the normal colours: the
// console turns nothing red. Code page 437 glyphs come out as such.
TEST_F(WineInAConsole, EscapeBytesAndCodePage437AreShownNotObeyed) {
  dir_.Put("escape.bas", "A\x1b[31mB = 1\r\nGr\x81\xe1" "e = 2\r\n");
  Tmux tmux(80, 25, dir_.path().string());
  Start(tmux, "escape /s");
  ASSERT_TRUE(tmux.WaitFor("press Q", 30)) << tmux.Capture();
  const auto rows = ParseCapture(tmux.Capture(true));
  const int row = FindRow(rows, "A\u2190[31mB");
  ASSERT_GE(row, 0) << tmux.Capture();
  ExpectColours(rows[row], 30, kYellowFg, kBlueBg, "the echoed word");
  EXPECT_GE(FindRow(rows, "Grüße"), 0) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Tarnwick finished.", 30));
  ExpectPromptBelow(tmux, "Tarnwick finished.", "0");
}

}  // namespace
}  // namespace tarnwick
