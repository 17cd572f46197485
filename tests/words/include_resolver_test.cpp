#include "words/include_resolver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tarnwick {
namespace {

using native::EntryKind;

// A made-up file system: paths and what they are. Directories list the
// entries below them.
class TreeProbe final : public PathProbe {
 public:
  TreeProbe(char separator, bool case_sensitive, bool drives, std::map<std::string, EntryKind> tree)
      : sep_(separator), case_sensitive_(case_sensitive), drives_(drives), tree_(std::move(tree)) {}

  EntryKind Probe(const std::string& path, native::FileIdentity* identity) const override {
    for (const auto& [p, kind] : tree_) {
      if (Same(p, path)) {
        if (identity != nullptr) identity->file = std::hash<std::string>{}(Fold(p));
        return kind;
      }
    }
    return EntryKind::kMissing;
  }
  std::vector<std::string> List(const std::string& directory) const override {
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

 private:
  std::string Fold(std::string s) const {
    if (!case_sensitive_) {
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
  }
  bool Same(const std::string& a, const std::string& b) const { return Fold(a) == Fold(b); }

  char sep_;
  bool case_sensitive_;
  bool drives_;
  std::map<std::string, EntryKind> tree_;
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
                    {"/usr/x.inc", EntryKind::kRegular}});
}

TEST(IncludeName, SeparatorsDrivesAndPadding) {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const Resolution r = ResolveInclude(probe, c.written, "src", search);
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const Resolution r = ResolveInclude(probe, c.written, "src", {"."});
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.path, c.path);
  }
}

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
