#include "posix/terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

namespace tarnwick {
namespace {

// Attributes back to the terminal's own, autowrap and cursor back on.
constexpr char kRestore[] = "\x1b[0m\x1b[?7h\x1b[?25h";

struct termios g_saved;
volatile sig_atomic_t g_keyboard_raw = 0;
volatile sig_atomic_t g_screen = 0;
volatile sig_atomic_t g_redraw = 0;
volatile sig_atomic_t g_resized = 0;

void MakeRaw() {
  struct termios raw = g_saved;
  // Input: no CR to NL translation, no XON/XOFF flow control (Ctrl-S and
  // Ctrl-Q are keys like any other).
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  // Local: no line editing, no echo, no extended input processing. ISIG
  // stays on so Ctrl-C still ends the program through its handler.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // One byte at a time, waiting for it.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
}

// Only async-signal-safe calls from here on.
void RestoreFromSignal() {
  if (g_screen) {
    ssize_t ignored = write(STDOUT_FILENO, kRestore, sizeof kRestore - 1);
    (void)ignored;
  }
  if (g_keyboard_raw) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
}

void OnEndingSignal(int sig) {
  RestoreFromSignal();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered when the handler returns: the exit status tells the signal
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns to look at the flags
  sigaction(sig, &action, nullptr);
}

void OnStop(int) {
  RestoreFromSignal();
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Continued.
  Install(SIGTSTP, OnStop);
  if (g_keyboard_raw) MakeRaw();
  g_redraw = 1;
}

void OnResize(int) { g_resized = 1; }

}  // namespace

void EnterTerminalMode(const TerminalModeOptions& options) {
  // A reader that goes away (tarnwick ... | head) makes a write fail with
  // EPIPE instead of ending the program behind the report's back.
  signal(SIGPIPE, SIG_IGN);
  g_screen = options.screen ? 1 : 0;
  if (options.keyboard && tcgetattr(STDIN_FILENO, &g_saved) == 0) {
    g_keyboard_raw = 1;
    MakeRaw();
  }
  if (!options.keyboard && !options.screen) return;
  Install(SIGINT, OnEndingSignal);
  Install(SIGTERM, OnEndingSignal);
  Install(SIGHUP, OnEndingSignal);
  Install(SIGTSTP, OnStop);
  Install(SIGWINCH, OnResize);
}

void LeaveTerminalMode() {
  if (g_screen) {
    ssize_t ignored = write(STDOUT_FILENO, kRestore, sizeof kRestore - 1);
    (void)ignored;
  }
  if (g_keyboard_raw) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
  g_keyboard_raw = 0;
  g_screen = 0;
}

bool TakeRedrawRequest() {
  const bool requested = g_redraw != 0;
  g_redraw = 0;
  return requested;
}

bool TakeResizeRequest() {
  const bool requested = g_resized != 0;
  g_resized = 0;
  return requested;
}

}  // namespace tarnwick
