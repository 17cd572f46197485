#include "words/include_resolver.h"

#include <set>
#include <utility>

namespace tarnwick {
namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Folded(std::string text) {
  for (char& c : text) c = FoldAscii(c);
  return text;
}

// One part of the path without the blanks that pad it to 8.3.
std::string Unpadded(std::string_view part) {
  std::string out;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] == ' ') {
      const size_t next = part.find_first_not_of(' ', i);
      if (next == std::string_view::npos || part[next] == '.') {
        // The loop's own step then lands on the full stop: in "pbprn   .inc" the blanks are at 5
        // to 7, next is 8 and i becomes 7. Other blanks, as in "my file", are kept.
        i = (next == std::string_view::npos ? part.size() : next) - 1;
        continue;
      }
    }
    out += part[i];
  }
  return out;
}

Resolution Found(const PathProbe& probe, const std::string& path) {
  Resolution r;
  r.path = path;
  r.kind = probe.Probe(path, &r.identity);
  // Possible although Walk succeeded, for example when the path ends in an unprobed "..". A fresh
  // Resolution leaves the path empty.
  if (r.kind == native::EntryKind::kMissing) return Resolution{};
  r.outcome = r.kind == native::EntryKind::kRegular ? Resolution::Outcome::kFound : Resolution::Outcome::kNotRegular;
  return r;
}

}  // namespace

IncludeName ParseIncludeName(std::string_view written) {
  IncludeName name;
  const size_t first = written.find_first_not_of(' ');
  if (first == std::string_view::npos) return name;
  written.remove_prefix(first);
  if (written.size() >= 2 && written[1] == ':' &&
      ((written[0] >= 'a' && written[0] <= 'z') || (written[0] >= 'A' && written[0] <= 'Z'))) {
    name.drive = written[0];
    written.remove_prefix(2);
  }
  // Tested once the drive is gone, so "c:\a" is rooted and "c:a" is not.
  name.rooted = !written.empty() && (written[0] == '\\' || written[0] == '/');
  size_t start = 0;
  // A trailing separator leaves start equal to the size, where substr still gives an empty part;
  // that is dropped, as between doubled separators.
  while (start <= written.size()) {
    size_t end = written.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = written.size();
    std::string part = Unpadded(written.substr(start, end - start));
    if (!part.empty()) name.parts.push_back(std::move(part));
    start = end + 1;
  }
  return name;
}

std::string DirectoryOf(std::string_view path, char separator) {
  const size_t last = path.find_last_of(separator == '/' ? std::string_view("/") : std::string_view("/\\"));
  if (last == std::string_view::npos) return {};
  if (last == 0) return std::string(1, path[0]);  // the root
  return std::string(path.substr(0, last));
}

std::string JoinPath(const std::string& directory, const std::string& name, char separator) {
  if (directory.empty() || directory == ".") return name;
  if (directory.back() == ':') return directory + name;  // "c:" and a name: the drive's current directory
  if (directory.back() == separator || directory.back() == '/') return directory + name;
  return directory + separator + name;
}

// The path of `parts` below `base`, each part found as written or, where
// names are case-sensitive, by letter case alone. Empty when a part is not
// there.
std::string IncludeResolver::Walk(const std::string& base, const std::vector<std::string>& parts) {
  const char sep = probe_.Separator();
  std::string path = base;
  for (const std::string& part : parts) {
    std::string next = JoinPath(path, part, sep);
    if (part != "." && part != ".." && probe_.Probe(next, nullptr) == native::EntryKind::kMissing) {
      if (!probe_.CaseSensitive()) return {};
      const std::string* match = MatchIgnoringCase(path.empty() ? std::string(".") : path, part);
      if (match == nullptr) return {};
      next = JoinPath(path, *match, sep);
    }
    path = next;
  }
  return path;
}

const std::string* IncludeResolver::MatchIgnoringCase(const std::string& directory, const std::string& part) {
  // What is not a directory has no entries: it is not listed (nor kept).
  native::FileIdentity identity;
  if (probe_.Probe(directory, &identity) != native::EntryKind::kDirectory) return nullptr;
  ListingKey key{identity.device, identity.file, {}};
  if (identity == native::FileIdentity{}) key.path = directory;
  auto [at, listed] = listings_.try_emplace(std::move(key));
  FoldedEntries& entries = at->second;
  if (listed) {
    // The listing comes in byte order: the first entry of each folded name
    // is the one kept.
    for (std::string& entry : probe_.List(directory)) entries.try_emplace(Folded(entry), std::move(entry));
  }
  const auto found = entries.find(Folded(part));
  return found == entries.end() ? nullptr : &found->second;
}

Resolution IncludeResolver::Resolve(std::string_view written, const std::string& includer_directory,
                                    const std::vector<std::string>& search) {
  // No file's name holds a NUL byte, and the system would take the name
  // only up to it, so a name with one is not found.
  if (written.find('\0') != std::string_view::npos) return Resolution{};
  const IncludeName name = ParseIncludeName(written);
  if (name.parts.empty()) return Resolution{};
  const char sep = probe_.Separator();
  if (name.drive != 0) {
    if (!probe_.Drives()) {
      Resolution r;
      r.outcome = Resolution::Outcome::kDrive;
      return r;
    }
    // The drive's root, or (without a separator) its current directory.
    std::string base = std::string(1, name.drive) + ":";
    if (name.rooted) base += sep;
    const std::string path = Walk(base, name.parts);
    return path.empty() ? Resolution{} : Found(probe_, path);
  }
  std::vector<std::string> bases;
  if (name.rooted) {
    bases.push_back(std::string(1, sep));
  } else {
    bases.push_back(includer_directory);
    bases.insert(bases.end(), search.begin(), search.end());
  }
  for (const std::string& base : bases) {
    const std::string path = Walk(base, name.parts);
    if (!path.empty()) return Found(probe_, path);
  }
  return Resolution{};
}

std::vector<std::string> DistinctDirectories(const PathProbe& probe, const std::vector<std::string>& directories) {
  std::vector<std::string> distinct;
  std::set<std::pair<uint64_t, uint64_t>> identities;
  std::set<std::string> spellings;
  for (const std::string& directory : directories) {
    native::FileIdentity identity;
    const bool known = probe.Probe(directory.empty() ? std::string(".") : directory, &identity) !=
                           native::EntryKind::kMissing &&
                       identity != native::FileIdentity{};
    const bool first = known ? identities.emplace(identity.device, identity.file).second
                             : spellings.insert(directory).second;
    if (!first) continue;
    distinct.push_back(directory);
  }
  return distinct;
}

}  // namespace tarnwick
