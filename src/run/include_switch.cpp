/*
 * Sets the include flag and appends the directories listed after the colon, skipping empty ones.
 */
#include "run/include_switch.h"

#include <string>

namespace tarnwick {

void TakeIncludeSwitch(RunState& rs, std::string_view argument) {
  rs.IncludeFlag = true;
  // Only the first colon counts, so "/i:C:\inc" gives "C:\inc".
  const size_t colon = argument.find(':');
  if (colon == std::string_view::npos) return;
  std::string_view dirs = argument.substr(colon + 1);
  while (!dirs.empty()) {
    const size_t semicolon = dirs.find(';');
    // Without a semicolon the count is npos, which takes the whole rest.
    const std::string_view dir = dirs.substr(0, semicolon);
    if (!dir.empty()) rs.IncludeDirectories.emplace_back(dir);
    if (semicolon == std::string_view::npos) break;
    dirs.remove_prefix(semicolon + 1);
  }
}

}  // namespace tarnwick
