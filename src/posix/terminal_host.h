// The host of a real run on POSIX: the terminal (or a pipe), the system clock
// and the current directory's files.
//
// When standard output is a terminal the virtual screen is drawn on it
// (top left of a larger window); when it is not, nothing but the final
// screen is written, as plain text, at the end. Without a terminal on
// both standard input and standard output no key is ever waiting.
#pragma once

#include <chrono>

#include "console/glyphs.h"
#include "console/host.h"
#include "console/terminal_frame.h"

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
  void ReadTerminalSize();
  int LastDrawnRow();
  void PresentNowAndThen();
  void Send(const std::string& bytes);
  int ReadByte(int timeout_ms);

  Files files_;
  bool smart_screen_ = false;
  bool keyboard_ = false;
  GlyphSet glyphs_;
  TerminalFrame frame_;
  std::chrono::steady_clock::time_point last_present_{};
  const char* stack_top_ = nullptr;
};

}  // namespace tarnwick
