// The console's own state: the input and output modes, the colours and the
// cursor as they were found, and the control handler that puts them back
// when Ctrl-C, Ctrl-Break or closing the window ends the program. This is
// the one place with process-wide mutable state, because the control
// handler (which Windows runs on a thread of its own) can reach no other.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mutex>

namespace tarnwick {

struct ConsoleModeOptions {
  HANDLE input = INVALID_HANDLE_VALUE;   // a console: keys are read from it
  HANDLE output = INVALID_HANDLE_VALUE;  // a console: the screen is drawn on it
  WORD original_attribute = 0x07;        // the console's colours at start-up
};

// Saves the modes and the cursor, sets the input mode for single key
// events without echo (Ctrl-C stays a control event, never a key) and
// installs the control handler. Without a console on either side nothing is
// changed and no handler is installed: Windows' own handling of Ctrl-C
// (the same exit status) is right for a run in a pipe.
void EnterConsoleMode(const ConsoleModeOptions& options);
// Puts the console back as it was found: colours, cursor shown, modes;
// pending input is discarded. Safe to call more than once.
void LeaveConsoleMode();

// Where the prompt comes back when Ctrl-C, Ctrl-Break or a closed window
// ends the program: below buffer row `row` (from 0), the last row drawn,
// with the screen's rows below it, down to buffer row `last_row`, blanked
// in the console's own colours over `cols` columns, as at the end of a
// run. Called with ConsoleLock held (as the screen is drawn under it).
void SetLeaveRow(SHORT row, SHORT last_row, SHORT cols);

// Held while the screen is drawn, so the control handler never restores the
// console in the middle of a frame (and nothing is drawn after it).
std::mutex& ConsoleLock();

// The exit status after Ctrl-C, Ctrl-Break or a closed window: the status
// Windows gives a program that its own Ctrl-C handling ends
// (STATUS_CONTROL_C_EXIT; cmd shows it as -1073741510).
inline constexpr DWORD kControlCExitStatus = 0xC000013A;

}  // namespace tarnwick
