#include <memory>
#include <string>
#include <vector>

#include "console/host.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return tarnwick::RunProgram(arguments, [] { return tarnwick::MakeSystemHost(); });
}
