#include "posix/terminal_mode.h"

#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

namespace tarnwick {
namespace {

// Attributes back to the terminal's own, autowrap and cursor back on.
constexpr char kRestore[] = "\x1b[0m\x1b[?7h\x1b[?25h";

// The terminals whose settings the run changed: standard input, and
// standard output when it is a terminal of its own.
struct SavedTerminal {
  int fd = -1;
  struct termios settings {};
};
SavedTerminal g_terminals[2];
volatile sig_atomic_t g_terminal_count = 0;
volatile sig_atomic_t g_screen = 0;
volatile sig_atomic_t g_screen_fd = STDOUT_FILENO;
volatile sig_atomic_t g_redraw = 0;
volatile sig_atomic_t g_resized = 0;

// "ESC[row;1H CR LF ESC[J": the cursor to the start of the last row drawn,
// then to the line below it, clearing what is below. Two buffers, so a
// signal never finds one half written.
struct LeaveText {
  char bytes[32];
  int size = 0;
};
LeaveText g_leave[2];
volatile sig_atomic_t g_leave_index = 0;

// The temporary files to remove when a signal ends the program. A slot is
// marked in use only once its path is written whole, and marked free
// before it is written again.
struct Removal {
  char path[4096];
  volatile sig_atomic_t used = 0;
};
Removal g_removals[2];

void RemoveTemporaryFiles() {
  for (Removal& removal : g_removals) {
    if (removal.used) unlink(removal.path);
  }
}

// The previous action of every signal given a handler here, so a fault
// still reaches whoever watched for it before (a sanitizer, say).
struct sigaction g_previous[NSIG];

void MakeRaw(const SavedTerminal& terminal) {
  struct termios raw = terminal.settings;
  // Input: no CR to NL translation, no XON/XOFF flow control (Ctrl-S and
  // Ctrl-Q are keys like any other).
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  // Local: no line editing, no echo, no extended input processing. ISIG
  // stays on so Ctrl-C still ends the program through its handler.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // One byte at a time, waiting for it.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(terminal.fd, TCSAFLUSH, &raw);
}

void MakeAllRaw() {
  for (int i = 0; i < g_terminal_count; ++i) MakeRaw(g_terminals[i]);
}

void WriteAll(const char* bytes, int size) {
  while (size > 0) {
    const ssize_t n = write(g_screen_fd, bytes, static_cast<size_t>(size));
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<int>(n);
  }
}

// Only async-signal-safe calls from here on. The settings go back with
// TCSAFLUSH, which also discards every key typed and not read.
void Restore(bool leave) {
  if (g_screen) {
    WriteAll(kRestore, sizeof kRestore - 1);
    if (leave) {
      const LeaveText& text = g_leave[g_leave_index];
      WriteAll(text.bytes, text.size);
    }
  }
  for (int i = 0; i < g_terminal_count; ++i) tcsetattr(g_terminals[i].fd, TCSAFLUSH, &g_terminals[i].settings);
}

bool IsFault(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP || sig == SIGSYS;
}

void OnEndingSignal(int sig, siginfo_t* info, void*) {
  // The kernel's own SIGXFSZ, for a write beyond the file-size limit, comes
  // as if the process had sent it to itself: let the write fail instead.
  if (sig == SIGXFSZ && info != nullptr && info->si_code == SI_USER && info->si_pid == getpid()) return;
  Restore(true);
  RemoveTemporaryFiles();
  g_screen = 0;
  g_terminal_count = 0;
  sigaction(sig, &g_previous[sig], nullptr);
  // A fault the processor raised comes back when the handler returns, now
  // to the previous action; any other signal is raised again, and is
  // delivered as soon as the handler returns.
  if (!IsFault(sig) || info == nullptr || info->si_code <= 0) raise(sig);
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns to look at the flags
  sigaction(sig, &action, nullptr);
}

// The previous action is kept from the first installation only: a later
// run of the same program (one of several) finds its own handler there.
bool g_installed = false;

void InstallEnding(int sig) {
  struct sigaction action {};
  action.sa_sigaction = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  sigaction(sig, &action, g_installed ? nullptr : &g_previous[sig]);
}

void OnStop(int) {
  Restore(true);
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Continued: OnContinue has put the program's mode back.
  Install(SIGTSTP, OnStop);
}

// After any stop, Ctrl-Z or SIGSTOP from outside: whatever the shell did to
// the terminal meanwhile, the program's mode comes back and the whole
// screen is drawn again.
void OnContinue(int) {
  MakeAllRaw();
  g_redraw = 1;
}

void OnResize(int) { g_resized = 1; }

// Every signal whose default action ends the process, except SIGKILL and
// SIGSTOP (which cannot be caught) and SIGPIPE (ignored).
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS, SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS, SIGXFSZ, SIGPOLL,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool SameTerminal(int a, int b) {
  struct stat sa {}, sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

void Save(int fd) {
  SavedTerminal& terminal = g_terminals[g_terminal_count];
  if (tcgetattr(fd, &terminal.settings) != 0) return;
  terminal.fd = fd;
  g_terminal_count = g_terminal_count + 1;
  MakeRaw(terminal);
}

}  // namespace

void EnterTerminalMode(const TerminalModeOptions& options) {
  // A reader that goes away (tarnwick ... | head) makes a write fail with
  // EPIPE instead of ending the program behind the report's back.
  signal(SIGPIPE, SIG_IGN);
  g_screen = options.screen && options.screen_fd >= 0 ? 1 : 0;
  g_screen_fd = options.screen_fd;
  g_terminal_count = 0;
  // With standard output going to a pipe or a file the terminal belongs to
  // whoever shares it (a pager reading the pipe, the shell): its modes and
  // the keys typed ahead are left alone, as any filter leaves them.
  const bool out_tty = options.screen_fd >= 0 && isatty(options.screen_fd) != 0;
  if (out_tty) {
    const bool in_tty = isatty(STDIN_FILENO) != 0;
    if (in_tty) Save(STDIN_FILENO);
    if (!(in_tty && SameTerminal(STDIN_FILENO, options.screen_fd))) Save(options.screen_fd);
  }
  // Installed with or without a terminal, so the file-size limit is met
  // the same way in a pipe; without one, a handler only ends the process
  // as the default action would.
  for (int sig : kEndingSignals) InstallEnding(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) InstallEnding(sig);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
  g_installed = true;
}

void LeaveTerminalMode() {
  Restore(false);
  g_terminal_count = 0;
  g_screen = 0;
}

void SetLeaveRow(int row) {
  const int next = 1 - g_leave_index;
  LeaveText& text = g_leave[next];
  text.size = 0;
  if (row > 0) {
    char digits[12];
    int n = 0;
    for (int value = row; value > 0 && n < 10; value /= 10) digits[n++] = static_cast<char>('0' + value % 10);
    auto put = [&](char c) { text.bytes[text.size++] = c; };
    put('\x1b');
    put('[');
    while (n > 0) put(digits[--n]);
    for (char c : std::string_view(";1H\r\n\x1b[J")) put(c);
  }
  g_leave_index = next;
}

void RemoveOnSignal(const std::string& path) {
  if (path.size() >= sizeof g_removals[0].path) return;
  for (Removal& removal : g_removals) {
    if (removal.used) continue;
    path.copy(removal.path, path.size());
    removal.path[path.size()] = '\0';
    removal.used = 1;
    return;
  }
}

void KeepOnSignal(const std::string& path) {
  for (Removal& removal : g_removals) {
    if (removal.used && path == removal.path) removal.used = 0;
  }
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
