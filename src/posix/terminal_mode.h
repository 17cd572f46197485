// The terminal's own state: raw keyboard mode and the signal handlers that
// put the terminal back on every way out. This is the one place with
// process-wide mutable state, because signal handlers can reach no other.
#pragma once

namespace tarnwick {

struct TerminalModeOptions {
  bool keyboard = false;  // standard input is a terminal: raw mode on it
  bool screen = false;    // standard output is a terminal: restore its display
};

// Saves the terminal settings, switches the keyboard to raw mode and
// installs the handlers for SIGINT, SIGTERM, SIGHUP (restore, then end with
// the signal), SIGTSTP (restore, stop; raw again on continuing) and
// SIGWINCH (a flag). SIGPIPE is ignored: a write to a closed pipe fails.
void EnterTerminalMode(const TerminalModeOptions& options);
// Puts the terminal back as it was found; safe to call more than once.
void LeaveTerminalMode();

// Set by the handlers, cleared by whoever acts on them.
bool TakeRedrawRequest();   // after a stop and continue: redraw everything
bool TakeResizeRequest();   // the window changed its size

}  // namespace tarnwick
