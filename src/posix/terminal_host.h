// The host of a real run on POSIX: the terminal (or a pipe), the system clock
// and the current directory's files.
//
// The screen goes to standard output, unless the command asks otherwise
// (ScreenRequest: quiet, or the list on standard output); what follows
// says "standard output" for wherever it goes.
//
// When standard output is a terminal the virtual screen is drawn on it
// (top left of a larger window); when it is not, nothing but the final
// screen is written, as plain text, at the end (on standard error when the
// run ended in a report: console/final_screen.h), and the terminal's modes
// are left alone. Without a terminal on
// both standard input and standard output no key is ever waiting, and
// when standard output is not a terminal the pauses do not wait: they are
// there for a person to read the screen, and nobody sees it.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

#include "console/frame_pacer.h"
#include "console/glyphs.h"
#include "console/host.h"
#include "console/terminal_frame.h"

namespace tarnwick {

// The clock a host shows and pauses by. The system clock sleeps; the
// test-only build of the program puts in one that moves on at each pause
// instead, so its times still move while nothing waits.
class HostClock {
 public:
  virtual ~HostClock() = default;
  virtual std::time_t Now() = 0;         // the time of day and date shown
  // A pause of the run; `between` is called now and then while it lasts.
  virtual void Sleep(int seconds, const std::function<void()>& between) = 0;
};

std::unique_ptr<HostClock> MakeSystemClock();

class TerminalHost final : public Host {
 public:
  explicit TerminalHost(const ScreenRequest& request = {}, std::unique_ptr<HostClock> clock = MakeSystemClock());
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
  void EndOnTerminal();
  int WritePlainFinalScreen(int status);
  void PresentNowAndThen();
  void Send(const std::string& bytes);
  int ReadByte(int timeout_ms);

  Files files_;
  std::unique_ptr<HostClock> clock_;
  // Where the screen is drawn (standard output, or standard error when
  // standard output carries the list); -1: nowhere but a report's end.
  int screen_fd_ = -1;
  bool one_of_several_ = false;
  bool smart_screen_ = false;
  bool watched_ = false;  // standard output is a terminal: pauses wait
  bool keyboard_ = false;
  GlyphSet glyphs_;
  TerminalFrame frame_;
  FramePacer pacer_;
  const char* stack_top_ = nullptr;
};

}  // namespace tarnwick
