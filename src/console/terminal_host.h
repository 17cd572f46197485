// The host of a real run: the POSIX terminal (or a pipe), the system clock
// and the working directory's files.
#pragma once

#include "console/host.h"

namespace tarnwick {

class TerminalHost final : public Host {
 public:
  TerminalHost();
  ~TerminalHost() override;

  void Present() override;
  void Beep() override;
  bool KeyWaiting() override;
  int WaitKey() override;
  std::string TimeOfDay() override;
  std::string Date() override;
  void Pause(int seconds) override;
  int32_t FreeStackSpace() override;


 protected:
  void Exit(int status) override;

 private:
  Files files_;
};

}  // namespace tarnwick
