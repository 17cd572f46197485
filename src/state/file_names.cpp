/*
 * Turns a path and an open-failure code into the short texts shown to the user, from the arguments
 * alone.
 */
#include "state/file_names.h"

namespace tarnwick {

std::string BaseName(std::string_view path) {
  if (path.empty()) return {};
  // Only a colon in second place marks a drive: "c:a.bas" gives "a.bas", "ab:c" stays whole.
  const bool drive = path.find(':') == 1;
  const size_t separator = path.find_last_of("\\/");
  // The last separator outranks the drive, and a path ending in one gives an empty name.
  if (separator != std::string_view::npos) return std::string(path.substr(separator + 1));
  if (drive) return std::string(path.substr(2));
  return std::string(path);
}

std::string NotOpenedReason(OpenFailure why) {
  switch (why) {
    case OpenFailure::kNone:
    case OpenFailure::kMissing:
      return {};
    case OpenFailure::kDirectory:
      return "It is a directory.";
    case OpenFailure::kDenied:
      return "Permission denied.";
    case OpenFailure::kCannotCreate:
      return "It cannot be created there.";
    case OpenFailure::kNotRegular:
      return "It is not a file on disk.";
    case OpenFailure::kInUse:
      return "It is the source file.";
    case OpenFailure::kKept:
      return "It is not a list, so it is kept.";
    case OpenFailure::kSlashName:
      return "A name cannot begin with a slash.";
    // Leaves the switch for the general line below, as would any value without a case.
    case OpenFailure::kOther:
      break;
  }
  return "It cannot be opened.";
}

}  // namespace tarnwick
