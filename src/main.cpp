/*
 * Prepares the standard streams first, then passes the arguments and a maker of hosts to the run,
 * whose result becomes the exit status.
 */
#include <memory>
#include <string>
#include <vector>

#include "console/host.h"
#include "console/process_start.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  tarnwick::UseBinaryStandardStreams();
  const std::vector<std::string> arguments = tarnwick::ProcessArguments(argc, argv);
  return tarnwick::RunFromCommandLine(arguments,
                              [](const tarnwick::ScreenRequest& request) { return tarnwick::MakeSystemHost(request); });
}
