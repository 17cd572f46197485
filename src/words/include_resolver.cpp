#include "words/include_resolver.h"

namespace tarnwick {
namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// One part of the path without the blanks that pad it to 8.3.
std::string Unpadded(std::string_view part) {
  std::string out;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] == ' ') {
      const size_t next = part.find_first_not_of(' ', i);
      if (next == std::string_view::npos || part[next] == '.') {
        i = (next == std::string_view::npos ? part.size() : next) - 1;
        continue;
      }
    }
    out += part[i];
  }
  return out;
}

// The path of `parts` below `base`, each part found as written or, where
// names are case-sensitive, by letter case alone. Empty when a part is not
// there.
std::string Walk(const PathProbe& probe, const std::string& base, const std::vector<std::string>& parts) {
  const char sep = probe.Separator();
  std::string path = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string next = JoinPath(path, part, sep);
    if (part != "." && part != ".." && probe.Probe(next, nullptr) == native::EntryKind::kMissing) {
      if (!probe.CaseSensitive()) return {};
      std::string match;
      for (const std::string& entry : probe.List(path.empty() ? std::string(".") : path)) {
        if (SameIgnoringCase(entry, part)) {
          match = entry;
          break;
        }
      }
      if (match.empty()) return {};
      next = JoinPath(path, match, sep);
    }
    path = next;
  }
  return path;
}

Resolution Found(const PathProbe& probe, const std::string& path) {
  Resolution r;
  r.path = path;
  r.kind = probe.Probe(path, &r.identity);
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
  name.rooted = !written.empty() && (written[0] == '\\' || written[0] == '/');
  size_t start = 0;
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

Resolution ResolveInclude(const PathProbe& probe, std::string_view written, const std::string& includer_directory,
                          const std::vector<std::string>& search) {
  // No file's name holds a NUL byte, and the system would take the name
  // only up to it, so a name with one is not found.
  if (written.find('\0') != std::string_view::npos) return Resolution{};
  const IncludeName name = ParseIncludeName(written);
  if (name.parts.empty()) return Resolution{};
  const char sep = probe.Separator();
  if (name.drive != 0) {
    if (!probe.Drives()) {
      Resolution r;
      r.outcome = Resolution::Outcome::kDrive;
      return r;
    }
    // The drive's root, or (without a separator) its current directory.
    std::string base = std::string(1, name.drive) + ":";
    if (name.rooted) base += sep;
    const std::string path = Walk(probe, base, name.parts);
    return path.empty() ? Resolution{} : Found(probe, path);
  }
  std::vector<std::string> bases;
  if (name.rooted) {
    bases.push_back(std::string(1, sep));
  } else {
    bases.push_back(includer_directory);
    bases.insert(bases.end(), search.begin(), search.end());
  }
  for (const std::string& base : bases) {
    const std::string path = Walk(probe, base, name.parts);
    if (!path.empty()) return Found(probe, path);
  }
  return Resolution{};
}

}  // namespace tarnwick
