// The built binary with file names as a user's shell writes them, and with
// files that cannot be opened or written: paths with slashes, quoted names
// with blanks, a FIFO as the defaults file, a list cut short by a file-size
// limit, files another user may not read or write.
//
// The program's screen is read from standard output and standard error
// together, so these tests hold wherever a report is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::TempDir;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct ShellRun {
  int status = -1;
  std::string screen;  // standard output and standard error
};

// Runs the program in `directory` through the shell, each argument one
// word (quoted), after `before` (such as "ulimit -f 8;"); at most 20 s.
ShellRun RunWords(const std::string& directory, const std::vector<std::string>& words, const std::string& before = "") {
  std::string line = "cd " + Quote(directory) + " && " + before + " timeout 20 " + Quote(testing::kUserBinary);
  for (const std::string& word : words) line += " " + Quote(word);
  line += " < /dev/null 2>&1; echo \"<$?>\"";
  std::string out = testing::Shell(line);
  ShellRun run;
  const size_t mark = out.rfind('<');
  if (mark != std::string::npos) {
    run.status = std::stoi(out.substr(mark + 1));
    out.erase(mark);
  }
  run.screen = out;
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kSource = "Total = Price * Count\r\nPRINT Total\r\n";

// Absolute names as a shell writes them (or makes them of "~/prog.bas"):
// the text up to the second slash names an existing directory, so each is
// one name, the source and the list alike, with switches after them.
TEST(ShellPaths, AbsoluteNamesAreNames) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "src");
  dir.Put("src/prog.bas", kSource);
  const std::string source = dir.File("src/prog.bas");
  const std::string list = dir.File("out.tw");
  ASSERT_EQ(source[0], '/');

  ShellRun run = RunWords(dir.path().string(), {source + "/p"});
  EXPECT_EQ(run.status, 0) << run.screen;
  ASSERT_TRUE(dir.Exists("src/prog.tw")) << run.screen;
  EXPECT_TRUE(Has(dir.Get("src/prog.tw"), "Page")) << "/p after the name";

  run = RunWords(dir.path().string(), {"src/prog.bas", list, "/u"});
  EXPECT_EQ(run.status, 0) << run.screen;
  ASSERT_TRUE(dir.Exists("out.tw")) << run.screen;
  EXPECT_TRUE(Has(dir.Get("out.tw"), "PRICE"));

  // Without ".bas", the retry finds it; a name that is not there is
  // reported under its own name.
  std::filesystem::remove(dir.path() / "src/prog.tw");
  run = RunWords(dir.path().string(), {dir.File("src/prog")});
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(dir.Exists("src/prog.tw"));
  run = RunWords(dir.path().string(), {dir.File("src/none.bas")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(run.screen, "SRC/NONE.BAS was not found.")) << run.screen;
  EXPECT_FALSE(Has(run.screen, "slash")) << run.screen;
}

// Slashes as shell completion writes them: a slash after an existing
// directory belongs to the name; every other slash starts a switch.
TEST(ShellPaths, SlashesAfterADirectoryAreAPath) {
  const struct {
    std::vector<std::string> words;
    std::string list;  // where the list must be, under the run's directory
    bool paginated;
  } cases[] = {
      {{"src/prog.bas"}, "src/prog.tw", false},
      {{"src/prog.bas/p"}, "src/prog.tw", true},
      {{"prog.bas", "out/prog.tw"}, "out/prog.tw", false},
      {{"prog/p"}, "prog.tw", true},  // no directory prog: prog.bas and /p
      {{"./src/prog.bas", "/p"}, "src/prog.tw", true},
      {{".\\src\\prog.bas"}, "src/prog.tw", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "src");
    std::filesystem::create_directory(dir.path() / "out");
    dir.Put("src/prog.bas", kSource);
    dir.Put("prog.bas", kSource);
    const ShellRun run = RunWords(dir.path().string(), c.words);
    EXPECT_EQ(run.status, 0) << c.words.front() << "\n" << run.screen;
    ASSERT_TRUE(dir.Exists(c.list)) << c.words.front();
    const std::string list = dir.Get(c.list);
    EXPECT_TRUE(Has(list, "Total")) << c.words.front();
    EXPECT_EQ(Has(list, "Page   1"), c.paginated) << c.words.front();
    // No other list: none beside the directory, no hidden ".tw".
    for (const std::string stray : {"prog.tw", ".tw", "src.tw", "src/.tw"}) {
      if (stray != c.list) {
        EXPECT_FALSE(dir.Exists(stray)) << c.words.front() << ": " << stray;
      }
    }
    EXPECT_EQ(dir.Get("src/prog.bas"), kSource);
  }
}

// A quoted name with blanks is one name when it names a file, or when its
// directory exists; a quoted text of two names is still two names.
TEST(ShellPaths, QuotedNamesWithBlanks) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Jane Doe");
  dir.Put("Jane Doe/prog.bas", kSource);
  dir.Put("my prog.bas", kSource);
  dir.Put("prog.bas", kSource);

  ShellRun run = RunWords(dir.path().string(), {"Jane Doe/prog.bas"});
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(dir.Exists("Jane Doe/prog.tw"));

  run = RunWords(dir.path().string(), {"my prog.bas", "/u"});
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(Has(dir.Get("my prog.tw"), "TOTAL"));

  run = RunWords(dir.path().string(), {"prog.bas", "Jane Doe\\new list.tw"});
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(dir.Exists("Jane Doe/new list.tw"));

  run = RunWords(dir.path().string(), {"prog.bas out.lst"});
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(dir.Exists("out.lst"));
}

// The default list of a source in another directory, or with a full stop
// in its directory's name, goes beside the source.
TEST(ShellPaths, DefaultListBesideTheSource) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "my.dir");
  dir.Put("my.dir/prog.bas", kSource);
  const ShellRun run = RunWords(dir.path().string(), {"my.dir\\prog.bas"});
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(dir.Exists("my.dir/prog.tw"));
  EXPECT_FALSE(dir.Exists("my.tw"));
}

// A FIFO named tarnwick.def is never opened to be read (nothing writes to
// it) and never replaced: the run goes on with the standard values.
TEST(DefaultsFile, FifoIsNotReadAndNotReplaced) {
  TempDir dir;
  dir.Put("prog.bas", std::string(1000, ' '));
  ASSERT_EQ(::mkfifo(dir.File("tarnwick.def").c_str(), 0600), 0);
  const ShellRun run = RunWords(dir.path().string(), {"prog.bas"});
  EXPECT_EQ(run.status, 0) << run.screen;  // 124 if it waited for the timeout
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("tarnwick.def").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(dir.Exists("tarnwick.def.new"));
  EXPECT_TRUE(Has(dir.Get("prog.tw"), "Default Word Array Dim.:    139 wds"));
}

// tarnwick.def is on the disk itself before it takes its name.
TEST(DefaultsFile, SyncedBeforeItIsRenamed) {
  if (testing::Shell("command -v strace").empty()) GTEST_SKIP() << "strace is not installed";
  TempDir dir;
  dir.Put("prog.bas", kSource);
  const std::string trace = dir.File("trace");
  testing::Shell("cd " + Quote(dir.path().string()) + " && strace -f -e trace=fsync,fdatasync,rename,renameat,renameat2 -o " +
                 Quote(trace) + " " + Quote(testing::kUserBinary) + " prog.bas > /dev/null 2>&1");
  const std::string calls = dir.Get("trace");
  if (calls.empty()) GTEST_SKIP() << "strace cannot trace here";
  const size_t sync = calls.find("fsync(");
  const size_t rename = calls.find("tarnwick.def.new");
  ASSERT_NE(sync, std::string::npos) << calls;
  ASSERT_NE(rename, std::string::npos) << calls;
  EXPECT_LT(sync, rename) << calls;
  EXPECT_TRUE(dir.Exists("tarnwick.def"));
}

// A list cut short by a file-size limit leaves the old list as it was (or
// no list, when there was none) and no temporary file, and the report
// names it: a list of some 60 KiB, which fails while it is written, and one
// of some 9 KiB, which is buffered whole and fails when it is closed. The
// limits (in blocks of 512 or 1,024 bytes, as the shell counts them) let
// the defaults file, some 600 bytes, be made.
TEST(ListFile, FailedWriteLeavesTheOldListAndNamesIt) {
  const struct {
    int lines;
    int limit;
  } cases[] = {{3000, 32}, {300, 4}};
  for (const auto& c : cases) {
    TempDir dir;
    std::string source;
    for (int i = 0; i < c.lines; ++i) source += "A" + std::to_string(i) + " = B" + std::to_string(i) + "\r\n";
    dir.Put("prog.bas", source);
    const std::string limit = "ulimit -f " + std::to_string(c.limit) + ";";
    ShellRun run = RunWords(dir.path().string(), {"prog.bas", "/w:32767"}, limit);
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_TRUE(Has(run.screen, "\nDisk is full\nWhile writing PROG.TW\n")) << run.screen;
    EXPECT_FALSE(dir.Exists("prog.tw"));
    EXPECT_FALSE(dir.Exists("prog.tw.new"));
    EXPECT_TRUE(dir.Exists("tarnwick.def"));
    // Over an old list: the old list stays, byte for byte.
    const std::string old_list = "\r\n12-19-2026   Tarnwick Cross-Reference List  10:00:00\r\nOld   1\r\n";
    dir.Put("prog.tw", old_list);
    run = RunWords(dir.path().string(), {"prog.bas", "/w:32767"}, limit);
    EXPECT_EQ(run.status, 1) << run.screen;
    EXPECT_TRUE(Has(run.screen, "\nDisk is full\nWhile writing PROG.TW\n")) << run.screen;
    EXPECT_EQ(dir.Get("prog.tw"), old_list) << c.lines;
    EXPECT_FALSE(dir.Exists("prog.tw.new"));
  }
}

// Failed openings say why, as a user who is not root meets them: a source
// without read permission, a list in a directory without write permission,
// a defaults file that cannot be made. Run as "nobody" when the tests run
// as root, for whom no permission is ever refused.
TEST(FailedOpenings, PermissionDeniedIsSaid) {
  const bool root = ::geteuid() == 0;
  if (root && testing::Shell("command -v setpriv").empty()) GTEST_SKIP() << "no setpriv to run as another user";
  TempDir dir;
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  std::filesystem::create_directory(dir.path() / "ro");
  std::filesystem::create_directory(dir.path() / "rw");
  dir.Put("secret.bas", kSource);
  dir.Put("ro/prog.bas", kSource);
  std::filesystem::permissions(dir.File("secret.bas"), std::filesystem::perms::none);
  std::filesystem::permissions(dir.path() / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                      std::filesystem::perms::others_read |
                                                      std::filesystem::perms::others_exec);
  std::filesystem::permissions(dir.path() / "rw", std::filesystem::perms::all);
  const std::string as_user = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  const auto run = [&](const std::string& where, const std::vector<std::string>& words) {
    std::string line = "cd " + Quote(dir.File(where)) + " && " + as_user + " " + Quote(testing::kUserBinary);
    for (const std::string& word : words) line += " " + Quote(word);
    return testing::Shell(line + " < /dev/null 2>&1");
  };
  EXPECT_EQ(run(".", {"secret.bas"}), "The file, SECRET.BAS was not found.  Please try again.\nPermission denied.\n");
  EXPECT_EQ(run("ro", {"prog.bas"}), "The file, PROG.TW was not found.  Please try again.\nPermission denied.\n");
  EXPECT_EQ(run("ro", {"prog.bas", "..\\rw\\prog.tw"}),
            "The file, TARNWICK.DEF was not found.  Please try again.\nPermission denied.\n");
  EXPECT_FALSE(dir.Exists("ro/tarnwick.def"));
  EXPECT_FALSE(dir.Exists("ro/tarnwick.def.new"));
  std::filesystem::permissions(dir.path() / "ro", std::filesystem::perms::owner_all);
  std::filesystem::permissions(dir.File("secret.bas"), std::filesystem::perms::owner_all);
}

// An INClude file that cannot be opened is named as not read, and the line
// under it says why, as the report of a source that cannot be opened does:
// on the screen and in the summary report of the list.
TEST(FailedOpenings, AnIncludeThatCannotBeOpenedSaysWhyAsASourceDoes) {
  const bool root = ::geteuid() == 0;
  if (root && testing::Shell("command -v setpriv").empty()) GTEST_SKIP() << "no setpriv to run as another user";
  TempDir dir;
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  dir.Put("prog.bas", "$INCLUDE \"secret.inc\"\r\nHere = 1\r\n");
  dir.Put("secret.inc", "Hidden = 1\r\n");
  std::filesystem::permissions(dir.File("secret.inc"), std::filesystem::perms::none);
  const std::string as_user = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  const std::string screen = testing::Shell("cd " + Quote(dir.path().string()) + " && " + as_user + " " +
                                            Quote(testing::kUserBinary) + " prog.bas /i < /dev/null 2>&1; echo \"<$?>\"");
  std::filesystem::permissions(dir.File("secret.inc"), std::filesystem::perms::owner_all);
  EXPECT_NE(screen.find("Not read: \"secret.inc\" cannot be opened, PROG.BAS line 1\n"
                        "          Permission denied.\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("<3>"), std::string::npos) << screen;
  EXPECT_NE(dir.Get("prog.tw").find("  \"secret.inc\": cannot be opened, included at PROG.BAS line 1\r\n"
                                    "    Permission denied.\r\n"),
            std::string::npos)
      << dir.Get("prog.tw");
}

// The named list cannot be created under a file, and the default name is a
// directory: the report gives the default name and its reason.
TEST(FailedOpenings, ListThatCannotBeCreated) {
  TempDir dir;
  dir.Put("file", "not a directory");
  dir.Put("x.bas", kSource);
  std::filesystem::create_directory(dir.path() / "x.tw");
  const ShellRun run = RunWords(dir.path().string(), {"x.bas", "file\\list.tw"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, "The file, X.TW was not found.  Please try again.\nIt is a directory.\n");
  EXPECT_EQ(dir.Get("file"), "not a directory");
}

}  // namespace
}  // namespace tarnwick
