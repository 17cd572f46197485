// The terminal's own state: its keyboard mode and the signal handlers that
// put the terminal back on every way out. This is the one place with
// process-wide mutable state, because signal handlers can reach no other.
#pragma once

#include <string>

namespace tarnwick {

struct TerminalModeOptions {
  bool screen = false;  // the screen is drawn on `screen_fd`: restore its display
  // Where the screen goes: standard output, standard error (when standard
  // output carries the list), or -1 for nowhere (a quiet run).
  int screen_fd = 1;
};

// When standard output (here and below: the screen's `screen_fd`) is a
// terminal, saves the settings of every terminal the program is attached
// to (standard output, and standard input when it is a terminal too) and turns off their echo and line editing for the
// run, so a key typed during the run never shows on the screen and never
// reaches the shell: whatever is pending is discarded when the settings are
// put back. Only standard input is ever read. When standard output is not
// a terminal, no terminal is touched: its modes and the keys typed ahead
// stay as they are, for the pager or the shell that shares it.
//
// Installs the handlers (with no terminal there is nothing to restore, and
// they end the process as the default action would):
// - every signal whose default action ends the process (SIGINT, SIGQUIT,
//   SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGXCPU, the real-time signals, ...,
//   and the faults): the terminal is restored, the cursor put below the last
//   row drawn (SetLeaveRow), and the signal ends the process with its
//   conventional status;
// - SIGXFSZ that the kernel sends for a write beyond the file-size limit is
//   let pass: the write then fails, and the failure is reported as on a
//   full disk; sent by anyone else, it ends the program like the rest;
// - SIGTSTP: restore, stop; SIGCONT (after Ctrl-Z, or a stop from outside
//   with SIGSTOP): the program's mode is put back and a redraw of the whole
//   screen requested;
// - SIGWINCH: a flag.
// SIGPIPE is ignored: a write to a closed pipe fails.
void EnterTerminalMode(const TerminalModeOptions& options);
// Puts the terminals back as they were found; safe to call more than once.
void LeaveTerminalMode();

// The terminal row (from 1) below which the prompt should come back when a
// signal ends the program: the last row drawn. 0: leave the cursor alone.
void SetLeaveRow(int row);

// Files a signal that ends the program removes first: temporary files not
// yet given their names (at most two at a time; a third is not looked
// after). KeepOnSignal forgets one again.
void RemoveOnSignal(const std::string& path);
void KeepOnSignal(const std::string& path);

// Set by the handlers, cleared by whoever acts on them.
bool TakeRedrawRequest();   // after a stop and continue: redraw everything
bool TakeResizeRequest();   // the window changed its size

}  // namespace tarnwick
