/*
 * Copies the arguments after the program's name; POSIX streams need no switch to binary.
 */
#include "console/process_start.h"

namespace tarnwick {

std::vector<std::string> ProcessArguments(int argc, char** argv) {
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardStreams() {}

}  // namespace tarnwick
