/*
 * Turns argv into strings without its first entry, or none when argc is 0.
 */
#include "console/program_start.h"

namespace tarnwick {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardStreams() {}

}  // namespace tarnwick
