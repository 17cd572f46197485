#include "run/open_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "console/native_dir.h"
#include "run/command_line.h"
#include "support/shell_words.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::ProcessEnded;
using testing::TempDir;

// Opens the files for a command text in `dir`; returns the exit status when
// the run ended, or -1 when OpenFiles returned.
int Open(FakeHost& host, RunState& rs, const std::string& text) {
  rs.CommandWords = testing::ShellWords(text);
  rs.CommandText = JoinCommandText(rs.CommandWords);
  try {
    ParseCommandLine(rs);
    OpenFiles(rs);
    MakeBaseNames(rs);
  } catch (const ProcessEnded& ended) {
    return ended.status;
  }
  (void)host;
  return -1;
}

TEST(OpenFiles, AddsBasOnlyToANameWithoutAFullStop) {
  TempDir dir;
  dir.Put("prog.bas", "10 PRINT\r\n");
  FakeHost host(dir.path().string());
  RunState rs(host);
  ASSERT_EQ(Open(host, rs, "prog"), -1);
  EXPECT_EQ(rs.SourceFileName, "prog.bas");
  EXPECT_EQ(rs.ListFileName, "prog.tw");
  EXPECT_EQ(rs.SourceSize, 10.0f);
  EXPECT_EQ(rs.SourceBaseName, "prog.bas");
  // Tried, not made: the list is made whole when it is written.
  EXPECT_FALSE(dir.Exists("prog.tw"));
  EXPECT_FALSE(dir.Exists("prog.tw.new"));
  EXPECT_TRUE(host.files().IsOpen(kSourceFile));
  EXPECT_FALSE(host.files().IsOpen(kListFile));
}

// On POSIX the ".bas" retry is matched without regard to case, part by
// part, as INClude names are; a name with a full stop is not retried.
TEST(OpenFiles, BasRetryIgnoresLetterCase) {
  // Where names are not case-sensitive, the name as typed opens the file.
  if (!native::NamesAreCaseSensitive()) GTEST_SKIP() << "names are not case-sensitive here";
  TempDir dir;
  dir.Put("FILEUTIL.BAS", "10 PRINT\r\n");
  std::filesystem::create_directory(dir.path() / "Src");
  dir.Put("Src/Prog.Bas", "10 PRINT\r\n");
  dir.Put("NOTES.TXT", "10 PRINT\r\n");
  {
    FakeHost host(dir.path().string());
    RunState rs(host);
    ASSERT_EQ(Open(host, rs, "FILEUTIL"), -1);
    EXPECT_EQ(rs.SourceBaseName, "FILEUTIL.BAS");
    EXPECT_EQ(rs.ListFileName, "FILEUTIL.tw");
    EXPECT_TRUE(host.files().SameFile(rs.SourceFileName, "FILEUTIL.BAS"));
  }
  {
    FakeHost host(dir.path().string());
    RunState rs(host);
    ASSERT_EQ(Open(host, rs, "src\\prog"), -1);
    EXPECT_EQ(rs.SourceBaseName, "Prog.Bas");
    // "src\prog.tw", made from the name as typed, has no directory src:
    // the default name, beside the source found, is taken.
    EXPECT_EQ(rs.ListFileName, "Src/Prog.tw");
  }
  {
    FakeHost host(dir.path().string());
    RunState rs(host);
    EXPECT_EQ(Open(host, rs, "notes.txt"), 1);
    EXPECT_EQ(host.screen().RowText(1).substr(0, 20), "The file, NOTES.TXT ");
  }
}

TEST(OpenFiles, NotFoundReport) {
  const struct {
    std::string command, row1;
  } cases[] = {
      {"prog", "The file, PROG.BAS was not found.  Please try again."},
      {"prog.txt", "The file, PROG.TXT was not found.  Please try again."},
      {"..\\prog", "The file, ..\\PROG was not found.  Please try again."},
  };
  for (const auto& c : cases) {
    TempDir dir;
    FakeHost host(dir.path().string());
    RunState rs(host);
    EXPECT_EQ(Open(host, rs, c.command), 1) << c.command;
    EXPECT_EQ(host.screen().PlainText(), c.row1 + "\n");
    EXPECT_EQ(host.screen().At(1, 1).bg, 1);
    EXPECT_EQ(host.screen().At(25, 80).bg, 1);  // cleared in BgColor
    EXPECT_EQ(host.pauses, std::vector<int>{1});
  }
}

// Under the "not found" line, one line says why when the file is there but
// cannot be used; a file that is not there gets no second line.
TEST(OpenFiles, NotFoundReportSaysWhy) {
  const struct {
    const char* what;
    std::function<void(const TempDir&)> make;
    std::string command, row1, row2;
  } cases[] = {
      {"directory", [](const TempDir& d) { std::filesystem::create_directory(d.path() / "prog.bas"); }, "prog.bas",
       "The file, PROG.BAS was not found.  Please try again.", "It is a directory."},
      {"directory, .bas added", [](const TempDir& d) { std::filesystem::create_directory(d.path() / "prog.bas"); },
       "prog", "The file, PROG.BAS was not found.  Please try again.", "It is a directory."},
      {"the source as its own list", [](const TempDir& d) { d.Put("x.tw", "X\r\n"); }, "x.tw",
       "The file, X.TW was not found.  Please try again.", "It is the source file."},
      {"a file that is not a list",
       [](const TempDir& d) {
         d.Put("a.bas", "A\r\n");
         d.Put("b.bas", "B\r\n");
         d.Put("a.tw", "my notes\r\n");
       },
       "a.bas b.bas", "The file, A.TW was not found.  Please try again.", "It is not a list, so it is kept."},
      {"default list a directory",
       [](const TempDir& d) {
         d.Put("a.bas", "A\r\n");
         std::filesystem::create_directory(d.path() / "a.tw");
       },
       "a.bas nodir\\x.tw", "The file, A.TW was not found.  Please try again.", "It is a directory."},
      {"a slash", [](const TempDir&) {}, "/zzq", "The file, /ZZQ.BAS was not found.  Please try again.",
       "A name cannot begin with a slash."},
      {"missing", [](const TempDir&) {}, "prog", "The file, PROG.BAS was not found.  Please try again.", ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    c.make(dir);
    FakeHost host(dir.path().string());
    RunState rs(host);
    EXPECT_EQ(Open(host, rs, c.command), 1) << c.what;
    EXPECT_EQ(host.screen().PlainText(), c.row1 + "\n" + (c.row2.empty() ? "" : c.row2 + "\n")) << c.what;
  }
}

// Paths the shell writes: the list goes beside the source, under the
// source's name up to the first full stop of its last part.
TEST(OpenFiles, ListGoesBesideTheSource) {
  const struct {
    const char* directory;
    std::vector<std::string> words;
    std::string list;  // its host path under the working directory
  } cases[] = {
      {"src", {"src/prog.bas"}, "src/prog.tw"},
      {"src", {".\\src\\prog.bas"}, "src/prog.tw"},
      {"my.dir", {"my.dir\\prog.bas"}, "my.dir/prog.tw"},
      {"my.dir", {"my.dir/prog.bas", "/p"}, "my.dir/prog.tw"},
      {"Jane Doe", {"Jane Doe\\prog.bas"}, "Jane Doe/prog.tw"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / c.directory);
    dir.Put(std::string(c.directory) + "/prog.bas", "X\r\n");
    FakeHost host(dir.path().string());
    RunState rs(host);
    rs.CommandWords = c.words;
    rs.CommandText = JoinCommandText(c.words);
    ASSERT_EQ([&] {
      try {
        ParseCommandLine(rs);
        OpenFiles(rs);
        MakeBaseNames(rs);
      } catch (const ProcessEnded& ended) {
        return ended.status;
      }
      return -1;
    }(), -1) << c.words.front();
    EXPECT_FALSE(dir.Exists(c.list)) << c.words.front();
    EXPECT_EQ(rs.ListFileName.substr(rs.ListFileName.size() - 7), "prog.tw") << c.words.front();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / c.directory),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing beside the source: " << c.words.front();
    EXPECT_EQ(rs.SourceBaseName, "prog.bas") << c.words.front();
    EXPECT_EQ(rs.ListBaseName, "prog.tw") << c.words.front();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
              1)
        << "nothing beside the directory: " << c.words.front();
  }
}

TEST(OpenFiles, DirectoryAsSourceIsNotFound) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "prog.bas");
  FakeHost host(dir.path().string());
  RunState rs(host);
  EXPECT_EQ(Open(host, rs, "prog.bas"), 1);
  EXPECT_EQ(host.screen().RowText(1).substr(0, 18), "The file, PROG.BAS");
}

TEST(OpenFiles, ListNameFallsBackSilentlyToTheDefault) {
  TempDir dir;
  dir.Put("prog.bas", "X\r\n");
  FakeHost host(dir.path().string());
  RunState rs(host);
  ASSERT_EQ(Open(host, rs, "prog.bas nodir\\out.lst"), -1);
  EXPECT_EQ(rs.ListFileName, "prog.tw");
  EXPECT_TRUE(rs.ListNameRetried);
  EXPECT_FALSE(dir.Exists("prog.tw"));
  EXPECT_EQ(rs.ListBaseName, "prog.tw");
}

// An existing list file is taken when it is empty or a list written
// before; any other file under the list's name is kept, and the list goes
// to the default name, as for a list file that cannot be created. Either
// way the file is left as it is until the new list is written whole.
TEST(OpenFiles, ExistingListFileIsTakenOnlyWhenItIsAList) {
  const std::string old_list = "\r\n12-19-2026   Tarnwick Cross-Reference List  10:00:00\r\n";
  const struct {
    const char* name;
    std::string old;
    bool taken;
  } cases[] = {
      {"empty", "", true},
      {"old list", old_list + "Source: A.BAS      List: OUT.LST\r\n\r\nalpha   1\r\n", true},
      {"old list, margin", "\x1bl\x05" + old_list, true},
      {"old paginated list", "\r\n\r\n12-19-2026         Tarnwick: A.BAS        Page   1\r\n", true},
      {"old paginated list, margin", "\x1bl\x08\r\n\r\n12-19-2026  Tarnwick: A.BAS  Page   1\r\n", true},
      {"plain text", "Dear diary,\r\n", false},
      {"a second source", "10 PRINT \"b\"\r\n", false},
      {"a list's heading later in the file", "x" + old_list, false},
      {"a date without the title", "\r\n12-19-2026   Cross-Reference List\r\n", false},
      {"a cut-off heading", "\r\n12-19-20", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Put("a.bas", "X\r\n");
    dir.Put("out.lst", c.old);
    FakeHost host(dir.path().string());
    RunState rs(host);
    ASSERT_EQ(Open(host, rs, "a.bas out.lst"), -1) << c.name;
    EXPECT_EQ(dir.Get("out.lst"), c.old) << c.name;
    EXPECT_EQ(rs.ListFileName, c.taken ? "out.lst" : "a.tw") << c.name;
    EXPECT_FALSE(dir.Exists("a.tw")) << c.name;
    EXPECT_FALSE(dir.Exists("out.lst.new")) << c.name;
  }
}

// "tarnwick *.bas" in a directory of two sources is "tarnwick a.bas b.bas":
// b.bas is kept and the list is a.tw. When the default name is not free
// either, the run ends with the report and no file is touched.
TEST(OpenFiles, SecondSourceIsNeverTheList) {
  {
    TempDir dir;
    dir.Put("a.bas", "10 A = 1\r\n");
    dir.Put("b.bas", "10 B = 2\r\n");
    FakeHost host(dir.path().string());
    RunState rs(host);
    ASSERT_EQ(Open(host, rs, "a.bas b.bas"), -1);
    EXPECT_EQ(dir.Get("b.bas"), "10 B = 2\r\n");
    EXPECT_EQ(rs.ListFileName, "a.tw");
    EXPECT_FALSE(dir.Exists("a.tw"));  // made when it is written
  }
  TempDir dir;
  dir.Put("a.bas", "10 A = 1\r\n");
  dir.Put("b.bas", "10 B = 2\r\n");
  dir.Put("a.tw", "my notes\r\n");
  FakeHost host(dir.path().string());
  RunState rs(host);
  ASSERT_EQ(Open(host, rs, "a.bas b.bas"), 1);
  EXPECT_EQ(host.screen().RowText(1).substr(0, 42), "The file, A.TW was not found.  Please try ");
  EXPECT_EQ(dir.Get("b.bas"), "10 B = 2\r\n");
  EXPECT_EQ(dir.Get("a.tw"), "my notes\r\n");
}

// A name that starts with a slash is a mistyped switch, never a path from
// the root: the source is "not found", the list silently takes the default
// name. A backslash still writes a directory.
TEST(OpenFiles, NameStartingWithASlashIsNeverOpened) {
  TempDir dir;
  dir.Put("prog.bas", "X = 1\r\n");
  {
    FakeHost host(dir.path().string());
    RunState rs(host);
    EXPECT_EQ(Open(host, rs, "/zzq"), 1);
    EXPECT_EQ(host.screen().RowText(1).substr(0, 46), "The file, /ZZQ.BAS was not found.  Please try ");
  }
  for (const std::string list : {"/zzq", "/3", "/x.lst"}) {
    FakeHost host(dir.path().string());
    RunState rs(host);
    ASSERT_EQ(Open(host, rs, "prog.bas " + list), -1) << list;
    EXPECT_EQ(rs.ListFileName, "prog.tw") << list;
    EXPECT_TRUE(rs.ListNameRetried) << list;
  }
  std::filesystem::create_directory(dir.path() / "sub");
  FakeHost host(dir.path().string());
  RunState rs(host);
  ASSERT_EQ(Open(host, rs, "prog.bas sub\\x"), -1);
  EXPECT_EQ(rs.ListFileName, "sub\\x");
  EXPECT_FALSE(dir.Exists("sub/x"));  // made when it is written
  EXPECT_FALSE(dir.Exists("sub/x.new"));
}

// The list file must never be the source: whatever name reaches the source,
// the opening fails, the default name is tried, and the source keeps every
// byte.
TEST(OpenFiles, ListFileNeverEmptiesTheSource) {
  const std::string source = "10 PRINT \"keep me\"\r\n";
  {
    // The default list name of x.tw is x.tw itself: both tries fail.
    TempDir dir;
    dir.Put("x.tw", source);
    FakeHost host(dir.path().string());
    RunState rs(host);
    EXPECT_EQ(Open(host, rs, "x.tw"), 1);
    EXPECT_EQ(host.screen().RowText(1).substr(0, 40), "The file, X.TW was not found.  Please tr");
    EXPECT_EQ(dir.Get("x.tw"), source);
  }
  // link.bas is a symbolic link to the source, hard.bas a hard link.
  for (const std::string& list : {std::string("prog.bas"), std::string(".\\prog.bas"), std::string("link.bas"),
                                  std::string("hard.bas")}) {
    TempDir dir;
    dir.Put("prog.bas", source);
    std::filesystem::create_hard_link(dir.path() / "prog.bas", dir.path() / "hard.bas");
    std::error_code no_symlinks;
    std::filesystem::create_symlink("prog.bas", dir.path() / "link.bas", no_symlinks);
    if (no_symlinks && list == "link.bas") {
      // Windows lets only privileged users make symbolic links.
      std::cout << "No symbolic link here: " << no_symlinks.message() << "\n";
      continue;
    }
    FakeHost host(dir.path().string());
    RunState rs(host);
    ASSERT_EQ(Open(host, rs, "prog.bas " + list), -1) << list;
    EXPECT_EQ(rs.ListFileName, "prog.tw") << list;
    EXPECT_EQ(dir.Get("prog.bas"), source) << list;
  }
}

// Nor does it empty the defaults file, which every later run reads: named
// as the list, existing or not yet, it is refused like the source.
TEST(OpenFiles, ListFileNeverEmptiesTheDefaultsFile) {
  for (const bool exists : {true, false}) {
    TempDir dir;
    dir.Put("prog.bas", "X = 1\r\n");
    if (exists) dir.Put("tarnwick.def", "4,.5\r\n");
    FakeHost host(dir.path().string());
    RunState rs(host);
    ASSERT_EQ(Open(host, rs, "prog.bas tarnwick.def"), -1) << exists;
    EXPECT_EQ(rs.ListFileName, "prog.tw");
    EXPECT_EQ(dir.Exists("tarnwick.def"), exists);
    if (exists) {
      EXPECT_EQ(dir.Get("tarnwick.def"), "4,.5\r\n");
    }
  }
  // The defaults file as the source is read, not emptied, and its default
  // list name is free.
  TempDir dir;
  dir.Put("tarnwick.def", "5,.7\r\n");
  FakeHost host(dir.path().string());
  RunState rs(host);
  ASSERT_EQ(Open(host, rs, "tarnwick.def .\\tarnwick.def"), -1);
  EXPECT_EQ(rs.ListFileName, "tarnwick.tw");
  EXPECT_EQ(dir.Get("tarnwick.def"), "5,.7\r\n");
}

}  // namespace
}  // namespace tarnwick
