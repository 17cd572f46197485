// The test-only build of the program: the real binary in every respect
// (host, terminal, keyboard, files) except its clock, which never sleeps.
// Each pause moves the clock on by its seconds instead, so the times the
// screen and the list show still step as in a user's run, and a test in a
// real terminal does not wait for them. It is built with the tests and
// never installed or packaged.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "posix/terminal_host.h"
#include "run/run_sequence.h"

namespace {

class SimulatedClock final : public tarnwick::HostClock {
 public:
  std::time_t Now() override { return std::time(nullptr) + advanced_; }
  void Sleep(int seconds, const std::function<void()>&) override { advanced_ += seconds; }

 private:
  std::time_t advanced_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return tarnwick::RunFromCommandLine(arguments, [](const tarnwick::ScreenRequest& request) {
    return std::make_unique<tarnwick::TerminalHost>(request, std::make_unique<SimulatedClock>());
  });
}
