#include "console/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::TempDir;

// The backslash spelling of an absolute host path: "\tmp\x\y".
std::string Backslashed(const std::string& path) {
  std::string name = path;
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

// A name that starts with a slash is a path from the root when the text up
// to its second slash names an existing directory (the temporary
// directory's own top, /tmp say); any other such name is never opened,
// even where a backslash spelling of the same path opens.
TEST(Files, NameStartingWithASlashOpensOnlyFromAnExistingTopDirectory) {
  TempDir dir;
  dir.Put("x.bas", "X\r\n");
  Files files(dir.path().string());
  const std::string absolute = dir.File("x.bas");
  ASSERT_EQ(absolute[0], '/');
  const std::string top = absolute.substr(0, absolute.find('/', 1));
  EXPECT_EQ(files.KindOf(top), native::PathKind::kDirectory);
  EXPECT_EQ(files.KindOf(absolute), native::PathKind::kFile);
  EXPECT_EQ(files.HostPath(absolute), absolute);
  EXPECT_TRUE(files.OpenInput(1, absolute));
  EXPECT_TRUE(files.OpenOutput(2, dir.File("new.lst")));
  EXPECT_TRUE(files.OpenOutputWhole(3, dir.File("whole.lst")));
  EXPECT_TRUE(files.SameFile(absolute, "x.bas"));
  files.Close(1);
  files.Close(2);
  files.Close(3);
  EXPECT_TRUE(dir.Exists("new.lst"));
  EXPECT_TRUE(dir.Exists("whole.lst"));

  // No such top directory (nor a file at the root named by a switch): a
  // mistyped switch, never opened, nothing made.
  const std::string no_top = "/tarnwick-no-such-top-" + dir.path().filename().string();
  ASSERT_FALSE(std::filesystem::exists(no_top));
  for (const std::string& name : {no_top + "/x.bas", no_top, std::string("/x"), top, top + "x/y"}) {
    EXPECT_FALSE(files.OpenInput(1, name)) << name;
    EXPECT_EQ(files.WhyNotOpened(), OpenFailure::kSlashName) << name;
    EXPECT_EQ(files.HostPath(name), "") << name;
  }
  EXPECT_EQ(files.KindOf(no_top), native::PathKind::kNone);
  EXPECT_FALSE(files.OpenOutput(2, no_top + "/new.lst"));
  EXPECT_EQ(files.WhyNotOpened(), OpenFailure::kSlashName);
  EXPECT_TRUE(files.OpenInput(1, Backslashed(absolute)));
  files.Close(1);
}

// A confined Files opens nothing outside its directory, however the name
// gets there; an unconfined one (the real program's) follows the names.
TEST(Files, ConfinedFilesStayInTheirDirectory) {
  TempDir outer;
  std::filesystem::create_directory(outer.path() / "scratch");
  std::filesystem::create_directory(outer.path() / "scratch" / "sub");
  const std::string scratch = (outer.path() / "scratch").string();
  outer.Put("outside.bas", "X\r\n");
  ASSERT_EQ(::symlink("../outside.bas", (outer.path() / "scratch" / "link.bas").c_str()), 0);
  ASSERT_EQ(::symlink("..", (outer.path() / "scratch" / "up").c_str()), 0);

  const std::string leaving[] = {
      "..\\outside.bas", "sub\\..\\..\\outside.bas", "link.bas", "up\\outside.bas",
      Backslashed(outer.File("outside.bas")), outer.File("outside.bas"), outer.File("new.lst"),
      "..\\new.lst", ".", "..", "sub\\..",
  };
  Files confined(scratch, true);
  for (const std::string& name : leaving) {
    EXPECT_FALSE(confined.OpenInput(1, name)) << name;
    EXPECT_FALSE(confined.OpenOutput(2, name)) << name;
    EXPECT_FALSE(confined.OpenOutputWhole(3, name)) << name;
    EXPECT_EQ(confined.HostPath(name), "") << name;
  }
  EXPECT_FALSE(outer.Exists("new.lst"));
  EXPECT_FALSE(outer.Exists("new.lst.new"));
  EXPECT_EQ(outer.Get("outside.bas"), "X\r\n");
  // Inside, with "..", and in a directory of its own.
  EXPECT_TRUE(confined.OpenOutput(2, "sub\\..\\in.lst"));
  EXPECT_TRUE(confined.OpenOutputWhole(3, "sub\\in.def"));
  confined.Close(2);
  confined.Close(3);
  EXPECT_TRUE(std::filesystem::exists(outer.path() / "scratch" / "in.lst"));
  EXPECT_TRUE(std::filesystem::exists(outer.path() / "scratch" / "sub" / "in.def"));

  Files free(scratch);
  EXPECT_TRUE(free.OpenInput(1, "..\\outside.bas"));
  EXPECT_TRUE(free.OpenInput(2, "link.bas"));
  free.Close(1);
  free.Close(2);
}

// The first bytes decide whether an existing file may be emptied; empty and
// new files, and devices, are not asked about.
TEST(Files, OutputAsksBeforeEmptyingAFile) {
  TempDir dir;
  dir.Put("keep.txt", "keep me");
  dir.Put("old.lst", "old list");
  dir.Put("empty.lst", "");
  std::string seen;
  const Files::MayEmpty only_old = [&](std::string_view head) {
    seen = std::string(head);
    return head.substr(0, 3) == "old";
  };
  Files files(dir.path().string(), true);
  EXPECT_FALSE(files.OpenOutput(2, "keep.txt", only_old));
  EXPECT_EQ(seen, "keep me");
  EXPECT_EQ(dir.Get("keep.txt"), "keep me");
  EXPECT_TRUE(files.OpenOutput(2, "old.lst", only_old));
  files.Close(2);
  EXPECT_EQ(dir.Get("old.lst"), "");
  seen.clear();
  EXPECT_TRUE(files.OpenOutput(2, "empty.lst", only_old));
  files.Close(2);
  EXPECT_TRUE(files.OpenOutput(2, "new.lst", only_old));
  files.Close(2);
  EXPECT_EQ(seen, "");  // neither was asked about
  EXPECT_TRUE(dir.Exists("new.lst"));

  // Only the first kHeadBytes are shown.
  dir.Put("long.txt", std::string(1000, 'x'));
  EXPECT_FALSE(files.OpenOutput(2, "long.txt", only_old));
  EXPECT_EQ(seen, std::string(Files::kHeadBytes, 'x'));

  Files devices(dir.path().string());
  EXPECT_TRUE(devices.OpenOutput(2, "\\dev\\null", [](std::string_view) { return false; }));
  devices.Close(2);
}

// A file written whole takes its name only when it is closed complete; the
// way out of a failed run leaves the old file, or none, and no temporary.
TEST(Files, WholeFileIsWholeOrAbsent) {
  TempDir dir;
  Files files(dir.path().string(), true);
  ASSERT_TRUE(files.OpenOutputWhole(11, "a.def"));
  files.Write(11, "5,.7\r\n");
  EXPECT_FALSE(dir.Exists("a.def"));
  files.Close(11);
  EXPECT_EQ(dir.Get("a.def"), "5,.7\r\n");
  EXPECT_FALSE(dir.Exists("a.def.new"));

  for (const bool existed : {false, true}) {
    TempDir d;
    if (existed) d.Put("b.def", "old");
    Files f(d.path().string(), true);
    ASSERT_TRUE(f.OpenOutputWhole(11, "b.def"));
    f.Write(11, "part");
    f.CloseAllQuietly();
    EXPECT_EQ(d.Exists("b.def"), existed);
    if (existed) {
      EXPECT_EQ(d.Get("b.def"), "old");
    }
    EXPECT_FALSE(d.Exists("b.def.new"));
  }

  // The temporary name taken by a directory: the file cannot be created.
  std::filesystem::create_directory(dir.path() / "c.def.new");
  EXPECT_FALSE(files.OpenOutputWhole(11, "c.def"));
  EXPECT_FALSE(dir.Exists("c.def"));
}

// Why an opening failed, for each kind of failure a user meets. (Refused
// permissions are checked on the binary, run as a user other than root.)
TEST(Files, WhyNotOpenedTellsTheReason) {
  TempDir dir;
  dir.Put("a.bas", "X\r\n");
  dir.Put("notes.txt", "my notes");
  std::filesystem::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  Files files(dir.path().string(), true);
  ASSERT_TRUE(files.OpenInput(1, "a.bas"));
  const auto keep = [](std::string_view) { return false; };
  const struct {
    const char* what;
    std::function<bool()> open;
    OpenFailure why;
  } cases[] = {
      {"missing", [&] { return files.OpenInput(3, "nosuch.bas"); }, OpenFailure::kMissing},
      {"through a file", [&] { return files.OpenInput(3, "a.bas\\x"); }, OpenFailure::kMissing},
      {"directory", [&] { return files.OpenInput(3, "folder"); }, OpenFailure::kDirectory},
      {"slash", [&] { return files.OpenInput(3, "/a.bas"); }, OpenFailure::kSlashName},
      {"outside", [&] { return files.OpenInput(3, "..\\a.bas"); }, OpenFailure::kMissing},
      {"number open", [&] { return files.OpenInput(1, "a.bas"); }, OpenFailure::kInUse},
      {"number 0", [&] { return files.OpenInput(0, "a.bas"); }, OpenFailure::kOther},
      {"number 256", [&] { return files.OpenOutput(256, "x.tw"); }, OpenFailure::kOther},
      {"no directory", [&] { return files.OpenOutput(2, "nodir\\x.tw"); }, OpenFailure::kCannotCreate},
      {"directory is a file", [&] { return files.OpenOutput(2, "a.bas\\x.tw"); }, OpenFailure::kCannotCreate},
      {"output directory", [&] { return files.OpenOutput(2, "folder"); }, OpenFailure::kDirectory},
      {"the input", [&] { return files.OpenOutput(2, ".\\a.bas"); }, OpenFailure::kInUse},
      {"kept", [&] { return files.OpenOutput(2, "notes.txt", keep); }, OpenFailure::kKept},
      {"whole, no directory", [&] { return files.OpenOutputWhole(11, "nodir\\x.def"); },
       OpenFailure::kCannotCreate},
      {"regular only, FIFO", [&] { return files.OpenRegularInput(11, "pipe"); }, OpenFailure::kNotRegular},
      {"regular only, directory", [&] { return files.OpenRegularInput(11, "folder"); },
       OpenFailure::kDirectory},
      {"regular only, missing", [&] { return files.OpenRegularInput(11, "nosuch"); }, OpenFailure::kMissing},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.open()) << c.what;
    EXPECT_EQ(files.WhyNotOpened(), c.why) << c.what;
  }
  EXPECT_EQ(dir.Get("notes.txt"), "my notes");
  EXPECT_TRUE(files.OpenRegularInput(11, "a.bas"));
  EXPECT_TRUE(files.OpenOutput(255, "last.tw"));
  files.Close(11);
  files.Close(255);
}

TEST(Files, KindOfANameWithoutOpeningIt) {
  TempDir dir;
  dir.Put("a.bas", "X\r\n");
  std::filesystem::create_directory(dir.path() / "src");
  Files files(dir.path().string(), true);
  EXPECT_EQ(files.KindOf("a.bas"), native::PathKind::kFile);
  EXPECT_EQ(files.KindOf("src"), native::PathKind::kDirectory);
  EXPECT_EQ(files.KindOf("src/"), native::PathKind::kDirectory);
  EXPECT_EQ(files.KindOf("src\\"), native::PathKind::kDirectory);
  EXPECT_EQ(files.KindOf("nosuch"), native::PathKind::kNone);
  EXPECT_EQ(files.KindOf("/src"), native::PathKind::kNone);    // never looked up
  EXPECT_EQ(files.KindOf(".."), native::PathKind::kNone);      // outside a confined directory
}

// The identity of an open file is that of the file opened, not of what its
// name reaches later: another file put in its place has an identity of its
// own, which a look at the name now gives.
TEST(Files, IdentityIsThatOfTheFileOpened) {
  TempDir dir;
  dir.Put("a.inc", "A\r\n");
  dir.Put("b.inc", "B\r\n");
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  native::FileIdentity a, b, pipe;
  ASSERT_EQ(native::Probe(dir.File("a.inc"), &a), native::EntryKind::kRegular);
  ASSERT_EQ(native::Probe(dir.File("b.inc"), &b), native::EntryKind::kRegular);
  ASSERT_EQ(native::Probe(dir.File("pipe"), &pipe), native::EntryKind::kOther);
  ASSERT_NE(a, b);
  Files files(dir.path().string(), true);
  ASSERT_TRUE(files.OpenInputPath(21, dir.File("a.inc")));
  EXPECT_EQ(files.Identity(21), a);
  std::filesystem::rename(dir.path() / "b.inc", dir.path() / "a.inc");
  native::FileIdentity now;
  ASSERT_EQ(native::Probe(dir.File("a.inc"), &now), native::EntryKind::kRegular);
  EXPECT_EQ(now, b);
  EXPECT_EQ(files.Identity(21), a);
  // A FIFO (a source may be one) has the identity its name gives too.
  const int fd = ::open(dir.File("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(native::IdentityOf(fd), pipe);
  ::close(fd);
  files.Close(21);
  EXPECT_THROW(files.Identity(21), RunFailure);  // not open: failure 52
}

// A failure while reading or writing names the file, as the user named it.
TEST(Files, FailuresNameTheFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Files files(".");
  ASSERT_TRUE(files.OpenOutput(2, "\\dev\\full"));
  try {
    files.Write(2, std::string(70000, 'x'));  // more than the buffer holds
    ADD_FAILURE() << "no failure";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.ErrorNumber, failure::kDiskFull);
    EXPECT_EQ(failure.FileName, "\\dev\\full");
    EXPECT_TRUE(failure.FileWritten);
  }
  files.CloseAllQuietly();
  EXPECT_FALSE(files.IsOpen(2));
}

// Output that is not finished leaves what was there: the old file as it
// was, or no file, and no temporary file; a finished one takes its place.
TEST(Files, UnfinishedOutputLeavesTheOldFile) {
  for (const size_t size : {size_t{3}, size_t{70000}, size_t{200000}}) {
    TempDir dir;
    dir.Put("old.tw", "old list\r\n");
    Files files(dir.path().string(), true);
    ASSERT_TRUE(files.OpenOutput(2, "list.tw"));
    files.Write(2, std::string(size, 'x'));
    ASSERT_TRUE(files.OpenOutput(4, "old.tw"));
    files.Write(4, std::string(size, 'y'));
    ASSERT_TRUE(files.OpenOutput(3, "done.tw"));
    files.Write(3, "done");
    files.Close(3);
    EXPECT_EQ(dir.Get("old.tw"), "old list\r\n") << "while it is written";
    EXPECT_TRUE(dir.Exists("old.tw.new"));
    files.CloseAllQuietly();
    EXPECT_FALSE(files.IsOpen(2));
    EXPECT_FALSE(dir.Exists("list.tw")) << size;
    EXPECT_EQ(dir.Get("old.tw"), "old list\r\n") << size;
    EXPECT_EQ(dir.Get("done.tw"), "done");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
              2)
        << "no temporary file left";
    // Tried and discarded: the same.
    ASSERT_TRUE(files.OpenOutput(2, "old.tw"));
    files.Write(2, "z");
    files.Discard(2);
    EXPECT_EQ(dir.Get("old.tw"), "old list\r\n");
    EXPECT_FALSE(dir.Exists("old.tw.new"));
  }
}

// A regular file written whole: beside it under a free temporary name (a
// file of the user's under "<name>.new" is left alone), with the old
// file's permissions, through a link into the linked file; where no
// temporary name can be made (one too long for the file system), in place
// as before.
TEST(Files, RegularFilesAreWrittenWhole) {
  TempDir dir;
  Files files(dir.path().string());
  dir.Put("list.tw", "old\r\n");
  dir.Put("list.tw.new", "the user's own\r\n");
  ASSERT_EQ(::chmod(dir.File("list.tw").c_str(), 0640), 0);
  ASSERT_TRUE(files.OpenOutput(2, "list.tw"));
  files.Write(2, "new\r\n");
  EXPECT_EQ(dir.Get("list.tw"), "old\r\n");
  EXPECT_TRUE(dir.Exists("list.tw.new2"));
  files.Close(2);
  EXPECT_EQ(dir.Get("list.tw"), "new\r\n");
  EXPECT_EQ(dir.Get("list.tw.new"), "the user's own\r\n");
  EXPECT_FALSE(dir.Exists("list.tw.new2"));
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("list.tw").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  std::filesystem::create_directory(dir.path() / "real");
  dir.Put("real/target.tw", "old\r\n");
  ASSERT_EQ(::symlink("real/target.tw", dir.File("link.tw").c_str()), 0);
  ASSERT_TRUE(files.OpenOutput(2, "link.tw"));
  files.Write(2, "through the link\r\n");
  files.Close(2);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.tw"));
  EXPECT_EQ(dir.Get("real/target.tw"), "through the link\r\n");
  EXPECT_FALSE(dir.Exists("real/target.tw.new"));

  const std::string long_name = std::string(252, 'n') + ".tw";  // 255 bytes: no room for ".new"
  dir.Put(long_name, "old\r\n");
  ASSERT_TRUE(files.OpenOutput(2, long_name));
  EXPECT_EQ(dir.Get(long_name), "") << "emptied in place at once";
  files.Write(2, "in place\r\n");
  files.Close(2);
  EXPECT_EQ(dir.Get(long_name), "in place\r\n");
}

// The failure number a call raises; 0 when it raises none.
template <typename Call>
int FailureOf(Call call) {
  try {
    call();
  } catch (const RunFailure& failure) {
    return failure.ErrorNumber;
  }
  return 0;
}

// A line feed starts a line at column 1, a carriage return takes no
// column, every other byte one; texts are counted the same whether they
// come in one piece or several, also across the output buffer's flushes.
TEST(Files, ColumnAndBytesFollowEveryText) {
  struct Case {
    std::vector<std::string> texts;
    int column;
  };
  const std::string big(70000, 'a');  // more than one flush of the buffer
  const std::vector<Case> cases = {
      {{"abc"}, 4},
      {{"abc", "\r\n"}, 1},
      {{"ab\r\ncd"}, 3},
      {{"x\ny\rz"}, 3},
      {{"\r\r"}, 1},
      {{"a\n", "", "bc"}, 3},
      {{"ab\r", "c"}, 4},
      {{big, "\r\nb"}, 2},
      {{"\n" + big}, 70001},
      // Large pieces are written at once, small ones buffered: the bytes
      // keep their order either way.
      {{"head", big, "tail"}, 70009},
      {{big, "mid", big, "\r\n", "x"}, 2},
      {{std::string(40000, 'b'), "c", std::string(40000, 'd')}, 80002},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Files files(dir.path().string(), true);
    ASSERT_TRUE(files.OpenOutput(2, "out.tw"));
    std::string all;
    for (const std::string& text : c.texts) {
      files.Write(2, text);
      all += text;
    }
    EXPECT_EQ(files.Sink(2).Column(), c.column) << c.texts.front().substr(0, 8);
    EXPECT_EQ(files.BytesWritten(2), static_cast<int64_t>(all.size()));
    files.Close(2);
    EXPECT_EQ(dir.Get("out.tw"), all);
  }
}

// A number that is not open, small or large, and writing to a file open
// for reading, are failure 52; a closed number is not open any more.
TEST(Files, WritesToNumbersNotOpenForOutputFail) {
  TempDir dir;
  dir.Put("in.bas", "X\r\n");
  Files files(dir.path().string(), true);
  ASSERT_TRUE(files.OpenInput(1, "in.bas"));
  ASSERT_TRUE(files.OpenOutput(40, "far.tw"));
  EXPECT_EQ(FailureOf([&] { files.Write(1, "x"); }), failure::kBadFileNumber);
  EXPECT_EQ(FailureOf([&] { files.Write(2, "x"); }), failure::kBadFileNumber);
  EXPECT_EQ(FailureOf([&] { files.Write(99, "x"); }), failure::kBadFileNumber);
  EXPECT_EQ(FailureOf([&] { files.Write(-1, "x"); }), failure::kBadFileNumber);
  EXPECT_EQ(FailureOf([&] { files.Write(40, "far"); }), 0);
  files.Close(1);
  EXPECT_FALSE(files.IsOpen(1));
  EXPECT_EQ(FailureOf([&] { (void)files.Length(1); }), failure::kBadFileNumber);
  files.Close(40);
  EXPECT_EQ(dir.Get("far.tw"), "far");
}

}  // namespace
}  // namespace tarnwick
