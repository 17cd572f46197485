#include <memory>
#include <string>
#include <vector>

#include "console/host.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::unique_ptr<tarnwick::Host> host = tarnwick::MakeSystemHost();
  tarnwick::RunTarnwick(*host, arguments);
}
