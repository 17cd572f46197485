#include <string>
#include <vector>

#include "console/terminal_host.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  tarnwick::TerminalHost host;
  tarnwick::RunTarnwick(host, arguments);
}
