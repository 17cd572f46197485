#include "posix/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

#include "console/final_screen.h"
#include "posix/locale_glyphs.h"
#include "posix/terminal_mode.h"

namespace tarnwick {
namespace {

bool SmartTerminal(int fd) {
  if (!isatty(fd)) return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

class SystemClock final : public HostClock {
 public:
  std::time_t Now() override { return std::time(nullptr); }
  void Sleep(int seconds, const std::function<void()>& between) override {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now()) {
      std::this_thread::sleep_until(std::min(until, now + std::chrono::milliseconds(50)));
      between();
    }
  }
};

std::string LocalTime(std::time_t now, const char* format) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Whether the plain text of the screen needs the locale to be shown:
// printable ASCII (32 to 126) is itself in either glyph set, and the line
// feeds that end its rows are not encoded.
bool NeedsGlyphSet(std::string_view plain) {
  return std::any_of(plain.begin(), plain.end(), [](char c) { return c != '\n' && (c < 32 || c > 126); });
}

// Writes all of `bytes`; false, with errno set, when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::unique_ptr<HostClock> MakeSystemClock() { return std::make_unique<SystemClock>(); }

std::unique_ptr<Host> MakeSystemHost(const ScreenRequest& request) { return std::make_unique<TerminalHost>(request); }

namespace {

// Where the screen goes: standard output; with the list there, standard
// error when that is a terminal (a person watches it), else nowhere; and
// quiet, nowhere.
int ScreenFd(const ScreenRequest& request) {
  if (request.quiet) return -1;
  if (!request.list_on_output) return STDOUT_FILENO;
  return isatty(STDERR_FILENO) ? STDERR_FILENO : -1;
}

}  // namespace

TerminalHost::TerminalHost(const ScreenRequest& request, std::unique_ptr<HostClock> clock)
    : Host(files_),
      clock_(std::move(clock)),
      screen_fd_(ScreenFd(request)),
      smart_screen_(screen_fd_ >= 0 && SmartTerminal(screen_fd_)),
      // Looking the locale up opens and maps several of the system's files.
      // A terminal is drawn in its glyphs from the start; the plain text of
      // a pipe or a file only asks at the end, and only when it holds a
      // byte outside printable ASCII.
      glyphs_(smart_screen_ ? LocaleGlyphSet() : GlyphSet::kAscii),
      frame_(glyphs_) {
  char probe = 0;
  stack_top_ = &probe;
  DrawWithoutColours(request.without_colours);
  one_of_several_ = request.one_of_several;
  watched_ = screen_fd_ >= 0 && isatty(screen_fd_) != 0;
  // Keys are read only when the screen can be seen: with the output going
  // to a pipe or a file a pause would wait for a prompt nobody sees.
  keyboard_ = smart_screen_ && isatty(STDIN_FILENO) != 0;
  // With standard output on a terminal, every terminal attached, read or
  // not, has its echo off for the run; otherwise none is touched.
  EnterTerminalMode({smart_screen_, screen_fd_});
  if (smart_screen_) {
    ReadTerminalSize();
    if (frame_.Small()) {
      // Ask the window for 80 x 25 once; a terminal that cannot or will not
      // resize gets a window of the screen instead.
      Send("\x1b[8;25;80t");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ReadTerminalSize();
    }
    screen().SetChangeListener([this] { PresentNowAndThen(); });
  }
}

TerminalHost::~TerminalHost() { LeaveTerminalMode(); }

void TerminalHost::ReadTerminalSize() {
  struct winsize size {};
  if (ioctl(screen_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    frame_.SetTerminalSize(size.ws_row, size.ws_col);
  }
}

// A terminal that fails a write is gone; nothing can be shown any more.
void TerminalHost::Send(const std::string& bytes) { WriteAll(screen_fd_, bytes); }

void TerminalHost::Present() {
  if (!smart_screen_) return;
  if (TakeResizeRequest()) ReadTerminalSize();
  if (TakeRedrawRequest()) frame_.Invalidate();
  Send(frame_.Next(screen()));
  pacer_.Drawn(FramePacer::Clock::now());
  SetLeaveRow(LeaveRow(screen(), frame_.Rows()));
}

void TerminalHost::PresentNowAndThen() {
  if (pacer_.Due([] { return FramePacer::Clock::now(); })) Present();
}

void TerminalHost::Beep() {
  Present();
  if (smart_screen_) Send("\a");
}

int TerminalHost::ReadByte(int timeout_ms) {
  for (;;) {
    struct pollfd fd {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&fd, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) {
      Present();  // a stop and continue, or a resize: draw again
      continue;
    }
    if (ready <= 0) return -1;
    unsigned char byte = 0;
    const ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

bool TerminalHost::KeyWaiting() {
  if (!keyboard_) return false;
  struct pollfd fd {STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0;
}

int TerminalHost::WaitKey() {
  Present();
  if (!keyboard_) return ' ';
  const int key = ReadByte(-1);
  if (key < 0) {
    keyboard_ = false;  // the keyboard went away: behave as without one
    return ' ';
  }
  if (key != kEscKey) return key;
  // A lone Esc, or the start of the sequence an arrow or function key
  // sends: "[" or "O" within a moment, then the rest of it. Esc followed by
  // anything else (a fast second Esc, Esc then q, Alt-q) is the Esc key;
  // the byte after it is dropped, as the flush after the key drops the rest.
  int next = ReadByte(100);
  if (next != '[' && next != 'O') return kEscKey;
  do {
    next = ReadByte(100);
  } while (next >= 0 && !(next >= 0x40 && next <= 0x7E));
  return kSpecialKey;
}

std::string TerminalHost::TimeOfDay() { return LocalTime(clock_->Now(), "%H:%M:%S"); }
std::string TerminalHost::Date() { return LocalTime(clock_->Now(), "%m-%d-%Y"); }

void TerminalHost::Pause(int seconds) {
  Present();
  // A pause gives a person time to read the screen. With the output going
  // to a pipe or a file nobody reads it, so the run goes straight on; the
  // final screen and the list file differ only in the times they show.
  if (!watched_) return;
  // Drawn between slices, so a stop and continue or a resize is redrawn at
  // once.
  clock_->Sleep(seconds, [this] {
    if (smart_screen_) Present();
  });
}

int32_t TerminalHost::FreeStackSpace() {
  struct rlimit limit {};
  int64_t size = 8 << 20;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    size = static_cast<int64_t>(limit.rlim_cur);
  }
  char probe = 0;
  const int64_t used = stack_top_ - &probe;
  const int64_t free = size - (used > 0 ? used : -used);
  return static_cast<int32_t>(std::clamp<int64_t>(free, 0, INT32_MAX));
}

void TerminalHost::Exit(int status) {
  files_.CloseAllQuietly();
  if (smart_screen_) {
    EndOnTerminal();
  } else {
    status = WritePlainFinalScreen(status);
  }
  LeaveTerminalMode();
  if (one_of_several_) throw RunEnded{status};
  std::_Exit(status);
}

// The prompt comes back below the last row that holds anything, in the
// terminal's own colours, with the cursor shown.
void TerminalHost::EndOnTerminal() {
  const FinalScreenPlan plan = PlanFinalScreen(screen(), frame_.Rows(), frame_.Cols());
  if (plan.ShowTopRows()) frame_.ShowTopRows();
  Present();
  std::string out = "\x1b[0m\x1b[?7h";
  if (plan.WriteAsLines()) {
    out += "\x1b[2J\x1b[H";
    for (const std::string& line : FinalScreenLines(screen())) out += EncodeText(line, glyphs_) + "\r\n";
  } else {
    out += "\x1b[" + std::to_string(plan.PromptRow()) + ";1H\r\n\x1b[J";
  }
  out += "\x1b[?25h";
  Send(out);
}

// The final screen as plain text, on standard output or (a report, with
// the output not a terminal) on standard error. Returns the exit status:
// the run's own, or kExitFailure when standard output cannot be written. A
// reader that has closed the pipe (a pager quit early, "head") is no
// failure: it stopped reading on purpose, and the run keeps its status.
int TerminalHost::WritePlainFinalScreen(int status) {
  // Nowhere to show the screen: any end but a normal one (a report, the
  // usage screen, files not read) is still said, on standard error.
  if (screen_fd_ < 0 && status == kExitNormal) return status;
  const std::string plain = screen().PlainText();
  const std::string text = EncodeLines(plain, NeedsGlyphSet(plain) ? LocaleGlyphSet() : GlyphSet::kAscii);
  if (screen_fd_ < 0 || (!watched_ && PlainFinalScreenStream(status) == PlainStream::kError)) {
    WriteAll(STDERR_FILENO, text);
    return status;
  }
  if (WriteAll(screen_fd_, text) || errno == EPIPE) return status;
  WriteAll(STDERR_FILENO, OutputFailureText(std::strerror(errno)));
  return kExitFailure;
}

}  // namespace tarnwick
