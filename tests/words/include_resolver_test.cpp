#include "words/include_resolver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tarnwick {
namespace {

using native::EntryKind;
using namespace std::string_literals;

// A made-up file system: paths and what they are. Directories list the
// entries below them; "." is the current directory, and a link (a path to
// the path it reaches) makes another spelling of a directory. Every listing
// is counted. A path is taken up to its first NUL byte, as the system's
// calls take it.
class TreeProbe final : public PathProbe {
 public:
  TreeProbe(char separator, bool case_sensitive, bool drives, std::map<std::string, EntryKind> tree,
            std::map<std::string, std::string> links = {})
      : sep_(separator),
        case_sensitive_(case_sensitive),
        drives_(drives),
        tree_(std::move(tree)),
        links_(std::move(links)) {}

  EntryKind Probe(const std::string& written, native::FileIdentity* identity) const override {
    const std::string path = Reached(written.c_str());
    if (path == ".") {
      if (identity != nullptr) identity->file = std::hash<std::string>{}(path);
      return EntryKind::kDirectory;
    }
    for (const auto& [p, kind] : tree_) {
      if (Same(p, path)) {
        if (identity != nullptr) identity->file = std::hash<std::string>{}(Fold(p));
        return kind;
      }
    }
    return EntryKind::kMissing;
  }
  std::vector<std::string> List(const std::string& written) const override {
    ++listed_[written];
    const std::string directory = Reached(written);
    std::set<std::string> names;
    const std::string prefix = directory == "." ? std::string() : directory + sep_;
    for (const auto& [p, kind] : tree_) {
      if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 &&
          p.find(sep_, prefix.size()) == std::string::npos) {
        names.insert(p.substr(prefix.size()));
      }
    }
    return {names.begin(), names.end()};
  }
  char Separator() const override { return sep_; }
  bool CaseSensitive() const override { return case_sensitive_; }
  bool Drives() const override { return drives_; }

  // How often each path was listed.
  const std::map<std::string, int>& Listed() const { return listed_; }

 private:
  std::string Fold(std::string s) const {
    if (!case_sensitive_) {
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
  }
  bool Same(const std::string& a, const std::string& b) const { return Fold(a) == Fold(b); }
  // The path with a link at its start replaced by what it reaches.
  std::string Reached(const std::string& path) const {
    for (const auto& [link, target] : links_) {
      if (path == link) return target;
      if (path.size() > link.size() && path.compare(0, link.size(), link) == 0 && path[link.size()] == sep_) {
        return target + path.substr(link.size());
      }
    }
    return path;
  }

  char sep_;
  bool case_sensitive_;
  bool drives_;
  std::map<std::string, EntryKind> tree_;
  std::map<std::string, std::string> links_;
  mutable std::map<std::string, int> listed_;
};

TreeProbe Posix() {
  return TreeProbe('/', true, false,
                   {{"src", EntryKind::kDirectory},
                    {"src/prog.bas", EntryKind::kRegular},
                    {"src/util.inc", EntryKind::kRegular},
                    {"src/Lib", EntryKind::kDirectory},
                    {"src/Lib/Win32Api.inc", EntryKind::kRegular},
                    {"here.inc", EntryKind::kRegular},
                    {"util.inc", EntryKind::kRegular},
                    {"pbprn.inc", EntryKind::kRegular},
                    {"adir.inc", EntryKind::kDirectory},
                    {"fifo.inc", EntryKind::kOther},
                    {"/opt/pb", EntryKind::kDirectory},
                    {"/opt/pb/dos.inc", EntryKind::kRegular},
                    {"/usr", EntryKind::kDirectory},
                    {"/usr/x.inc", EntryKind::kRegular},
                    {"cased", EntryKind::kDirectory},
                    {"cased/ABC.inc", EntryKind::kRegular},
                    {"cased/Abc.inc", EntryKind::kRegular},
                    {"cased/abc.inc", EntryKind::kRegular}},
                   {{"pb", "/opt/pb"}});
}

TEST(IncludeName, SeparatorsDrivesAndPadding) {
  // `drive` is 0 when none is written, and a drive alone does not make a name rooted: D:x.inc has
  // a drive but starts at no root. Blanks at the ends and before the dot go, the one inside "a
  // b.inc" stays, and a doubled separator leaves no empty part.
  const struct {
    std::string written;
    char drive;
    bool rooted;
    std::vector<std::string> parts;
  } cases[] = {
      {"pbprn   .inc", 0, false, {"pbprn.inc"}},
      {"  LIB\\MATH    .INC  ", 0, false, {"LIB", "MATH.INC"}},
      {"lib/sub\\x.inc", 0, false, {"lib", "sub", "x.inc"}},
      {"c:\\pb\\inc\\x.inc", 'c', true, {"pb", "inc", "x.inc"}},
      {"D:x.inc", 'D', false, {"x.inc"}},
      {"\\usr\\x.inc", 0, true, {"usr", "x.inc"}},
      {"..\\common\\a b.inc", 0, false, {"..", "common", "a b.inc"}},
      {"a\\\\b.inc", 0, false, {"a", "b.inc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const IncludeName name = ParseIncludeName(c.written);
    EXPECT_EQ(name.drive, c.drive);
    EXPECT_EQ(name.rooted, c.rooted);
    EXPECT_EQ(name.parts, c.parts);
  }
}

TEST(IncludeResolver, PosixSearchOrderCaseAndKinds) {
  const TreeProbe probe = Posix();
  const std::vector<std::string> search = {".", "/opt/pb"};
  using O = Resolution::Outcome;
  const struct {
    std::string written;
    O outcome;
    std::string path;
  } cases[] = {
      {"util.inc", O::kFound, "src/util.inc"},                 // the includer's directory first
      {"here.inc", O::kFound, "here.inc"},                     // then the current one
      {"dos.inc", O::kFound, "/opt/pb/dos.inc"},               // then the /i: directories
      {"UTIL.INC", O::kFound, "src/util.inc"},                 // any case
      {"lib\\WIN32API.INC", O::kFound, "src/Lib/Win32Api.inc"},  // each part by case
      {"LIB/win32api.inc", O::kFound, "src/Lib/Win32Api.inc"},
      {"pbprn   .inc", O::kFound, "pbprn.inc"},                // 8.3 padding dropped
      {"\\usr\\X.INC", O::kFound, "/usr/x.inc"},               // from the root
      {"c:\\pb\\util.inc", O::kDrive, ""},                     // no drives here
      {"adir.inc", O::kNotRegular, "adir.inc"},
      {"fifo.inc", O::kNotRegular, "fifo.inc"},
      {"none.inc", O::kNotFound, ""},
      {"lib\\none.inc", O::kNotFound, ""},
      {"here.inc\0x"s, O::kNotFound, ""},  // a NUL byte: not the file named by what precedes it
      {"here.inc\0"s, O::kNotFound, ""},
      {"cased/aBC.INC", O::kFound, "cased/ABC.inc"},           // the first match in byte order
      {"CASED/abc.INC", O::kFound, "cased/ABC.inc"},
      {"cased/abc.inc", O::kFound, "cased/abc.inc"},           // as written, when it exists so
  };
  IncludeResolver resolver(probe);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const Resolution r = resolver.Resolve(c.written, "src", search);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.path, c.path);
  }
}

TEST(IncludeResolver, WindowsHonoursDrivesAndFoldsNothingItself) {
  const TreeProbe probe('\\', false, true,
                        {{"C:\\pb", EntryKind::kDirectory},
                         {"C:\\pb\\win32api.inc", EntryKind::kRegular},
                         {"src", EntryKind::kDirectory},
                         {"src\\util.inc", EntryKind::kRegular}});
  using O = Resolution::Outcome;
  const struct {
    std::string written;
    O outcome;
    std::string path;
  } cases[] = {
      {"c:\\pb\\WIN32API.INC", O::kFound, "c:\\pb\\WIN32API.INC"},
      {"C:/pb/win32api.inc", O::kFound, "C:\\pb\\win32api.inc"},
      {"UTIL.INC", O::kFound, "src\\UTIL.INC"},
      {"d:\\none.inc", O::kNotFound, ""},
      {"util.inc\0.bak"s, O::kNotFound, ""},
  };
  IncludeResolver resolver(probe);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const Resolution r = resolver.Resolve(c.written, "src", {"."});
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.path, c.path);
  }
}

// Names missed as written, again and again, in every place of the search,
// and directories reached by two spellings: each directory is listed at
// most once, and what is found is what a fresh resolver finds.
TEST(IncludeResolver, ListsEachDirectoryAtMostOnce) {
  const TreeProbe probe = Posix();
  const std::vector<std::string> search = {".", "/opt/pb", "pb"};
  const std::vector<std::string> names = {"none.inc", "UTIL.INC",     "DOS.INC",       "Lib/none.inc",
                                          "PBPRN.INC", "lib/Win32api.INC", "cased/ABC.INC", "src/LIB/x.inc"};
  IncludeResolver resolver(probe);
  for (int round = 0; round < 3; ++round) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const Resolution r = resolver.Resolve(name, "src", search);
      const TreeProbe fresh_probe = Posix();
      const Resolution fresh = IncludeResolver(fresh_probe).Resolve(name, "src", search);
      EXPECT_EQ(r.outcome, fresh.outcome);
      EXPECT_EQ(r.path, fresh.path);
    }
  }
  // The directories where some name is not there as written; "pb" is
  // /opt/pb again, by a link.
  const std::map<std::string, int> once = {{".", 1}, {"/opt/pb", 1}, {"cased", 1}, {"src", 1}, {"src/Lib", 1}};
  EXPECT_EQ(probe.Listed(), once);
}

TEST(IncludeResolver, RepeatedSearchDirectoriesDropped) {
  const TreeProbe probe = Posix();
  const struct {
    std::vector<std::string> given;
    std::vector<std::string> kept;
  } cases[] = {
      {{".", "/opt/pb", "/usr"}, {".", "/opt/pb", "/usr"}},
      {{"", ".", "/opt/pb", "/opt/pb", "."}, {"", "/opt/pb"}},  // "" is the current directory too
      {{"/opt/pb", "pb", "src", "/opt/pb"}, {"/opt/pb", "src"}},  // one directory by a link: the first kept
      {{"pb", "/usr", "/opt/pb"}, {"pb", "/usr"}},
      {{"gone", "/usr", "gone", "Gone"}, {"gone", "/usr", "Gone"}},  // nothing there: by its spelling
      {{"src/util.inc", "src/util.inc"}, {"src/util.inc"}},  // not a directory, but one thing all the same
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DistinctDirectories(probe, c.given), c.kept);
  }
}

// A name without a directory gives "", which JoinPath, as with ".", turns back into the bare name.
// After "/" no second separator is added, and none after "c:", since c:\x would mean the root of
// the drive instead of its current directory.
TEST(IncludeResolver, DirectoriesAndJoins) {
  EXPECT_EQ(DirectoryOf("prog.bas", '/'), "");
  EXPECT_EQ(DirectoryOf("src/lib/x.inc", '/'), "src/lib");
  EXPECT_EQ(DirectoryOf("/x.inc", '/'), "/");
  EXPECT_EQ(DirectoryOf("src\\x.inc", '/'), "");  // a backslash is a name's byte on POSIX
  EXPECT_EQ(DirectoryOf("c:\\src\\x.inc", '\\'), "c:\\src");
  EXPECT_EQ(JoinPath("", "x", '/'), "x");
  EXPECT_EQ(JoinPath(".", "x", '/'), "x");
  EXPECT_EQ(JoinPath("/", "x", '/'), "/x");
  EXPECT_EQ(JoinPath("a", "x", '\\'), "a\\x");
  EXPECT_EQ(JoinPath("c:", "x", '\\'), "c:x");
}

}  // namespace
}  // namespace tarnwick
