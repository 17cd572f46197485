/*
 * Collects the directories of each /i switch in rs.IncludeDirectories, then swaps that list for
 * the ones found on disk, so the switches must all be taken before the search runs.
 */
#include "run/include_switch.h"

#include <string>
#include <vector>

#include "words/include_resolver.h"

namespace tarnwick {

void TakeIncludeSwitch(RunState& rs, std::string_view argument) {
  rs.IncludeFlag = true;
  const size_t colon = argument.find(':');
  if (colon == std::string_view::npos) return;
  std::string_view dirs = argument.substr(colon + 1);
  while (!dirs.empty()) {
    const size_t semicolon = dirs.find(';');
    const std::string_view dir = dirs.substr(0, semicolon);
    // Empty pieces are skipped: "/i:lib;;inc;" adds lib, then inc.
    if (!dir.empty()) rs.IncludeDirectories.emplace_back(dir);
    if (semicolon == std::string_view::npos) break;
    dirs.remove_prefix(semicolon + 1);
  }
}

void FindIncludeDirectories(RunState& rs) {
  Files& files = rs.files();
  const SystemProbe probe;
  std::vector<std::string> found;
  for (const std::string& dir : rs.IncludeDirectories) {
    if (files.KindOf(dir) == native::PathKind::kDirectory) {
      found.push_back(dir);
      continue;
    }
    const Resolution r = IncludeResolver(probe).Resolve(dir, files.WorkingDirectory(), {});
    if (r.kind == native::EntryKind::kDirectory && !files.HostPath(r.path).empty()) {
      found.push_back(r.path);
    } else {
      rs.IncludeDirectoriesMissing.push_back(dir);
    }
  }
  // Replaced only after the loop, which is still walking the old list; the directories found keep
  // the order they were given in.
  rs.IncludeDirectories = std::move(found);
}

}  // namespace tarnwick
