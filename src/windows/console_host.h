// The host of a real run on Windows: the console (or a pipe or a file), the
// system clock and the current directory's files.
//
// When standard output is a console the virtual screen is drawn into its
// screen buffer with WriteConsoleOutputW, cell by cell with the console's
// attributes: the same calls work on the Windows 10 and 11 consoles, in
// Windows Terminal and under Wine, with no escape sequence at all. The
// console API has no blinking attribute: blinking text (the banner's "...")
// is shown steady in its colour (windows/console_cells.h). The
// screen's row 1 is the top row of the console window at start-up (moved up
// when fewer than 25 buffer rows follow it). A window smaller than 80 x 25
// over a larger buffer shows the part around the cursor, as the console
// scrolls to it; the rest stays in the buffer to be scrolled to. The buffer
// itself is never resized (Wine's console in a terminal draws buffer rows
// at terminal rows, so rows beyond the terminal would be lost). A buffer
// smaller than the screen is handled as the POSIX host handles a small
// terminal: it shows the first columns, row 25 on its last row and above it
// the rows of the text area around the cursor; at the end a final screen
// that fits shows as it is, one that does not is written again as plain
// lines that scroll. No other buffer is used, so the final screen stays in
// the console when the program has ended.
//
// When standard output is not a console no console call reaches it: the
// final screen is written at the end as plain text, rows right-trimmed,
// trailing empty rows dropped, each row ended by "\n", glyphs in UTF-8:
// byte for byte what the POSIX build writes in a UTF-8 locale, and on the
// same stream (standard error after a report: console/final_screen.h). Without a
// console on both standard input and standard output no key is ever waiting.
#pragma once

#include <array>
#include <chrono>

#include "console/frame_pacer.h"
#include "console/host.h"
#include "windows/console_mode.h"

namespace tarnwick {

class ConsoleHost final : public Host {
 public:
  explicit ConsoleHost(const ScreenRequest& request = {});
  ~ConsoleHost() override;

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
  void SetUpScreenBuffer();
  void PresentNowAndThen();
  void Draw();
  void EndOnConsole();
  void WriteLinesOnConsole();
  // A buffer smaller than the screen, showing the window around the cursor.
  bool Windowed() const { return rows_ < Screen::kRows && !top_only_; }
  int ScreenRowAt(int buffer_row) const;
  int BufferRowOf(int screen_row) const;
  int WritePlainFinalScreen(int status);
  int NextKey(const INPUT_RECORD& record) const;
  void AskForKeys();

  Files files_;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  // Where the screen goes (standard output, or standard error when
  // standard output carries the list); INVALID_HANDLE_VALUE: nowhere.
  HANDLE output_ = INVALID_HANDLE_VALUE;
  bool console_ = false;   // the screen's handle is a console
  bool keyboard_ = false;  // and so is standard input
  bool one_of_several_ = false;
  WORD original_attribute_ = 0x07;
  SHORT top_ = 0;                // buffer row (from 0) of the screen's top
  int rows_ = Screen::kRows;     // buffer rows the screen may use, 2-25
  int cols_ = Screen::kCols;     // buffer columns it may use, 1-80
  bool top_only_ = false;        // small buffer: the first rows as they are
  int window_top_ = 1;           // small buffer: the screen row on top
  // What the console shows, by buffer row, to send only the cells that
  // changed.
  std::array<CHAR_INFO, Screen::kRows * Screen::kCols> shown_{};
  bool valid_ = false;
  COORD shown_cursor_{-1, -1};
  bool shown_visible_ = true;
  bool cursor_known_ = false;
  // A key event that stands for several presses (a held key).
  int repeat_key_ = 0;
  int repeats_left_ = 0;
  FramePacer pacer_;
};

}  // namespace tarnwick
