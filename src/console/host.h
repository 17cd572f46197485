// The one small interface between Tarnwick and the machine it runs on:
// screen, keyboard, clock, files, memory figures and the end of the program.
// Each platform implements it once in a folder of its own (posix/, and
// windows/ for the Windows console), and the fake host of the tests
// (tests/support/fake_host.*) implements it too; no other code touches a
// terminal, standard output, the system clock or a file directly. The file
// calls under Files have a seam of their own, console/native_file.h.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/files.h"
#include "console/screen.h"

namespace tarnwick {

// Key codes: bytes 0-255 as typed; keys that send a sequence (arrows,
// function keys) read as kSpecialKey, never as Esc.
inline constexpr int kEscKey = 27;
inline constexpr int kSpecialKey = 256;

// Exit statuses of the program, as Host::EndProcess takes them.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFailure = 1;  // the run ended in a report
inline constexpr int kExitUsage = 2;    // no source file named

class Host {
 public:
  virtual ~Host() = default;

  Screen& screen() { return screen_; }
  Files& files() { return *files_; }
  // The screen is to be drawn without colours (ScreenRequest).
  bool WithoutColours() const { return without_colours_; }

  // Screen: make what was written visible now (a terminal is otherwise drawn
  // at pauses, key waits, the end, and a few times a second).
  virtual void Present() = 0;
  virtual void Beep() = 0;

  // Keyboard. Without a keyboard (standard input not a terminal) no key is
  // ever waiting and WaitKey returns at once with a blank.
  virtual bool KeyWaiting() = 0;
  virtual int WaitKey() = 0;  // waits for one key press and returns it

  // Clock: local time of day "hh:mm:ss", date "MM-DD-YYYY", a pause.
  virtual std::string TimeOfDay() = 0;
  virtual std::string Date() = 0;
  virtual void Pause(int seconds) = 0;

  // Memory figures: bytes still free on the call stack.
  virtual int32_t FreeStackSpace() = 0;

  // Ends the program with the given exit status; the screen stays as it is
  // (console/final_screen.h says how it is left, and where it goes when the
  // output is not a terminal).
  [[noreturn]] void EndProcess(int status) {
    Exit(status);
    std::abort();  // Exit never returns
  }

 protected:
  explicit Host(Files& files) : files_(&files) {}
  virtual void Exit(int status) = 0;
  void DrawWithoutColours(bool without) { without_colours_ = without; }

 private:
  Screen screen_;
  Files* files_;
  bool without_colours_ = false;
};

// Reads and discards every key press that is waiting; never waits.
inline void FlushKeyboard(Host& host) {
  while (host.KeyWaiting()) host.WaitKey();
}

// What the command asks of the screen, known before the host is made (the
// command line tells it: run/command_line.h, ScreenRequestOf).
struct ScreenRequest {
  // Quiet: no screen and no pauses. A run that ends in a report still
  // writes its final screen on standard error; nothing else is shown.
  bool quiet = false;
  // Standard output carries the list (the list name "-"): the screen goes
  // to standard error when that is a terminal or console, and otherwise
  // nowhere, except the final screen of a run that ends in a report.
  bool list_on_output = false;
  // The environment's NO_COLOR (set and not empty): the screen is drawn
  // white on black, as /bw draws it; nothing else changes.
  bool without_colours = false;
  // The run is one of several in a row (a glob of sources): its end does
  // not end the program but throws RunEnded, once the screen is left as at
  // the end of a program, for the next run to begin.
  bool one_of_several = false;
};

// Thrown by a host's end of a run that is one of several.
struct RunEnded {
  int status;
};

// The host of a real run on this platform: its console or terminal, or a
// pipe; its clock; the current directory's files.
std::unique_ptr<Host> MakeSystemHost(const ScreenRequest& request = {});

}  // namespace tarnwick
