#include "windows/console_mode.h"

namespace tarnwick {
namespace {

struct SavedConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  WORD attribute = 0x07;
  bool keyboard = false;
  bool screen = false;
};

SavedConsole g_saved;
std::mutex g_lock;

// The last row drawn and the screen's rows below it, in buffer rows.
struct LeavePlace {
  bool known = false;
  SHORT row = 0;
  SHORT last_row = 0;
  SHORT cols = 0;
};
LeavePlace g_leave;

// The prompt's line below the last row drawn; the rows below it blanked in
// the console's colours, as at the end of a run.
void MoveBelowLastRow(HANDLE output) {
  if (g_leave.known && g_leave.last_row > g_leave.row) {
    const DWORD cells = static_cast<DWORD>((g_leave.last_row - g_leave.row) * g_leave.cols);
    const COORD start{0, static_cast<SHORT>(g_leave.row + 1)};
    DWORD done = 0;
    FillConsoleOutputCharacterW(output, L' ', cells, start, &done);
    FillConsoleOutputAttribute(output, g_saved.attribute, cells, start, &done);
  }
  if (g_leave.known) SetConsoleCursorPosition(output, COORD{0, g_leave.row});
  DWORD written = 0;
  WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
}

void Restore() {
  if (g_saved.screen) {
    SetConsoleTextAttribute(g_saved.output, g_saved.attribute);
    CONSOLE_CURSOR_INFO cursor = g_saved.cursor;
    cursor.bVisible = TRUE;
    SetConsoleCursorInfo(g_saved.output, &cursor);
    SetConsoleMode(g_saved.output, g_saved.output_mode);
  }
  if (g_saved.keyboard) {
    FlushConsoleInputBuffer(g_saved.input);
    SetConsoleMode(g_saved.input, g_saved.input_mode);
  }
  g_saved.screen = false;
  g_saved.keyboard = false;
}

BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT: {
      // The lock is kept: the main thread draws nothing more before the
      // process ends.
      g_lock.lock();
      const bool screen = g_saved.screen;
      const HANDLE output = g_saved.output;
      Restore();
      // The prompt starts on a line of its own below the last row drawn,
      // in the console's own colours (Restore has set them).
      if (screen) MoveBelowLastRow(output);
      ExitProcess(kControlCExitStatus);
    }
    default:
      return FALSE;
  }
}

}  // namespace

void EnterConsoleMode(const ConsoleModeOptions& options) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_saved.attribute = options.original_attribute;
  if (options.output != INVALID_HANDLE_VALUE && GetConsoleMode(options.output, &g_saved.output_mode) &&
      GetConsoleCursorInfo(options.output, &g_saved.cursor)) {
    g_saved.output = options.output;
    g_saved.screen = true;
    // Processed output: CR LF starts a line for the prompt at the end.
    // Everything else is drawn cell by cell.
    SetConsoleMode(options.output, g_saved.output_mode | ENABLE_PROCESSED_OUTPUT);
  }
  if (options.input != INVALID_HANDLE_VALUE && GetConsoleMode(options.input, &g_saved.input_mode)) {
    g_saved.input = options.input;
    g_saved.keyboard = true;
    // One key event at a time, no echo, no line editing, no mouse or window
    // events, keys as key events and not as escape sequences. Processed
    // input stays on, so Ctrl-C reaches the control handler and is never
    // read as a key.
    DWORD mode = g_saved.input_mode;
    mode &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
    mode |= ENABLE_PROCESSED_INPUT;
    SetConsoleMode(options.input, mode);
  }
  if (g_saved.screen || g_saved.keyboard) SetConsoleCtrlHandler(OnControl, TRUE);
}

void LeaveConsoleMode() {
  std::lock_guard<std::mutex> hold(g_lock);
  Restore();
}

void SetLeaveRow(SHORT row, SHORT last_row, SHORT cols) { g_leave = LeavePlace{true, row, last_row, cols}; }

std::mutex& ConsoleLock() { return g_lock; }

}  // namespace tarnwick
