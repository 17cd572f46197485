// How the name written in an include becomes a file, as a Power-BASIC
// programmer expects on either platform:
//
//   - Backslashes and slashes both separate directories.
//   - Blanks that pad an 8.3 name are dropped: blanks at the start and end
//     of the name, and in each part of its path the blanks at its end and
//     those straight before a full stop ("pbprn   .inc" is "pbprn.inc").
//   - A name that holds a NUL byte is not found: no file's name holds one.
//   - A drive letter ("c:") is honoured where the platform has drives; on
//     one without them (POSIX) the name is not found.
//   - A name that starts with a separator is taken from the root; any other
//     is looked for in the directory of the file that holds the include,
//     then in the current directory, then in each /i: directory in order.
//     The first place where the name exists wins, whatever it is (a
//     directory there is reported, not passed over).
//   - Where names are case-sensitive (POSIX), a name that does not exist as
//     written is matched without regard to letter case, each part of its
//     path within its directory, as DOS would ("WIN32API.INC" finds
//     win32api.inc). Only "a" to "z" and "A" to "Z" are folded, since names
//     on disk are seldom in code page 437; when several entries match, the
//     first in byte order is taken.
//   - A directory is listed for such matches at most once a run, when a
//     name is first looked for in it by letter case (IncludeResolver keeps
//     the listing); a name added to it later in the run is still found as
//     written, but not by letter case alone.
//
// The file system is asked through a PathProbe, so the rules are tested on
// made-up trees for both platforms; SystemProbe asks the real one.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/native_dir.h"

namespace tarnwick {

struct IncludeName {
  char drive = 0;       // the drive letter as written, 0 for none
  bool rooted = false;  // the path starts with a separator
  std::vector<std::string> parts;
};

IncludeName ParseIncludeName(std::string_view written);

class PathProbe {
 public:
  virtual ~PathProbe() = default;
  virtual native::EntryKind Probe(const std::string& path, native::FileIdentity* identity) const = 0;
  virtual std::vector<std::string> List(const std::string& directory) const = 0;
  virtual char Separator() const = 0;
  virtual bool CaseSensitive() const = 0;
  virtual bool Drives() const = 0;
};

class SystemProbe final : public PathProbe {
 public:
  native::EntryKind Probe(const std::string& path, native::FileIdentity* identity) const override {
    return native::Probe(path, identity);
  }
  std::vector<std::string> List(const std::string& directory) const override {
    return native::ListDirectory(directory);
  }
  char Separator() const override { return native::PathSeparator(); }
  bool CaseSensitive() const override { return native::NamesAreCaseSensitive(); }
  bool Drives() const override { return native::HonoursDrives(); }
};

struct Resolution {
  enum class Outcome { kFound, kNotFound, kNotRegular, kDrive };
  Outcome outcome = Outcome::kNotFound;
  std::string path;  // the host path reached (kFound, kNotRegular)
  native::EntryKind kind = native::EntryKind::kMissing;
  native::FileIdentity identity;
};

// Resolves the includes of one run. Each directory it has to match a name
// in by letter case is listed once, the first time, and kept for the rest
// of the run: a program that misses the same names again and again, or
// many names in a large directory, reads the directory once.
class IncludeResolver {
 public:
  explicit IncludeResolver(const PathProbe& probe) : probe_(probe) {}

  // `includer_directory` is the directory of the file that holds the
  // include ("" for the current directory); `search` holds the current
  // directory and then the /i: directories, as host paths.
  Resolution Resolve(std::string_view written, const std::string& includer_directory,
                     const std::vector<std::string>& search);

 private:
  // A directory's entries by their names folded to upper case, each folded
  // name to the first entry in byte order that folds to it.
  using FoldedEntries = std::unordered_map<std::string, std::string>;
  // A listing is kept by the directory's identity, so that every spelling
  // of one directory shares it; by the path where the directory has none.
  struct ListingKey {
    uint64_t device = 0;
    uint64_t file = 0;
    std::string path;
    friend auto operator<=>(const ListingKey&, const ListingKey&) = default;
  };

  std::string Walk(const std::string& base, const std::vector<std::string>& parts);
  // The entry of `directory` that is `part` but for letter case; nullptr
  // when there is none (or `directory` is not a directory).
  const std::string* MatchIgnoringCase(const std::string& directory, const std::string& part);

  const PathProbe& probe_;
  std::map<ListingKey, FoldedEntries> listings_;
};

// The search directories in their order without the repeats, each kept at
// its first place. Two paths that reach the same directory (by its
// identity: "d", "./d", "d/" and a link to d alike) count as one, as the
// second could only find what the first has found already; a path that
// names nothing is dropped only when it is spelled as one before it.
std::vector<std::string> DistinctDirectories(const PathProbe& probe, const std::vector<std::string>& directories);

// The directory part of a host path ("" when it has none); both "/" and
// `separator` count.
std::string DirectoryOf(std::string_view path, char separator);
// `directory` and `name` joined by `separator`; "" and "." add nothing.
std::string JoinPath(const std::string& directory, const std::string& name, char separator);

}  // namespace tarnwick
