#include <memory>
#include <string>
#include <vector>

#include "console/host.h"
#include "console/program_start.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  tarnwick::UseBinaryStandardStreams();
  const std::vector<std::string> arguments = tarnwick::ProgramArguments(argc, argv);
  return tarnwick::RunProgram(arguments,
                              [](const tarnwick::ScreenRequest& request) { return tarnwick::MakeSystemHost(request); });
}
