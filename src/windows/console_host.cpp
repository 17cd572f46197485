#include "windows/console_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/final_screen.h"
#include "console/glyphs.h"
#include "console/screen_window.h"
#include "windows/console_cells.h"

namespace tarnwick {
namespace {

bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode) != 0;
}

std::string Format(const char* format, int a, int b, int c) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Writes all of `bytes` to `handle`; false, with GetLastError set, when a
// write fails.
bool WriteAll(HANDLE handle, const std::string& bytes) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n, nullptr)) return false;
    if (n == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += n;
  }
  return true;
}

// The system's text for an error code, on one line.
std::string ErrorText(DWORD code) {
  char* text = nullptr;
  const DWORD size = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                        FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = size > 0 && text != nullptr ? std::string(text, size) : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ' ||
                             result.back() == '.')) {
    result.pop_back();
  }
  return result;
}

}  // namespace

std::unique_ptr<Host> MakeSystemHost(const ScreenRequest& request) { return std::make_unique<ConsoleHost>(request); }

// Where the screen goes: standard output; with the list there, standard
// error when that is a console (a person watches it), else nowhere; and
// quiet, nowhere.
ConsoleHost::ConsoleHost(const ScreenRequest& request) : Host(files_) {
  if (request.quiet) {
    output_ = INVALID_HANDLE_VALUE;
  } else if (request.list_on_output) {
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    output_ = IsConsole(errors) ? errors : INVALID_HANDLE_VALUE;
  } else {
    output_ = GetStdHandle(STD_OUTPUT_HANDLE);
  }
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  console_ = IsConsole(output_);
  DrawWithoutColours(request.without_colours);
  one_of_several_ = request.one_of_several;
  // Keys are read only when the screen can be seen: with the output going
  // to a pipe or a file a pause would wait for a prompt nobody sees.
  keyboard_ = console_ && IsConsole(input_);
  if (console_) SetUpScreenBuffer();
  EnterConsoleMode({keyboard_ ? input_ : INVALID_HANDLE_VALUE, console_ ? output_ : INVALID_HANDLE_VALUE,
                    original_attribute_});
  if (console_) screen().SetChangeListener([this] { PresentNowAndThen(); });
}

ConsoleHost::~ConsoleHost() { LeaveConsoleMode(); }

void ConsoleHost::SetUpScreenBuffer() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  original_attribute_ = info.wAttributes & 0xFF;
  rows_ = std::clamp<int>(info.dwSize.Y, 2, Screen::kRows);
  cols_ = std::clamp<int>(info.dwSize.X, 1, Screen::kCols);
  // The screen covers the window as it stands, as clearing a terminal
  // window does; what was above it stays in the buffer's scrollback.
  top_ = static_cast<SHORT>(std::clamp<int>(info.srWindow.Top, 0, std::max(info.dwSize.Y - rows_, 0)));
}

int ConsoleHost::ScreenRowAt(int buffer_row) const {
  return Windowed() ? tarnwick::ScreenRowAt(buffer_row, window_top_, rows_) : buffer_row;
}

int ConsoleHost::BufferRowOf(int screen_row) const {
  return Windowed() ? WindowRowOf(screen_row, window_top_, rows_) : std::min(screen_row, rows_);
}

void ConsoleHost::Draw() {
  const Screen& s = screen();
  std::lock_guard<std::mutex> hold(ConsoleLock());
  if (Windowed()) {
    // The text area's rows around the cursor, above row 25 on the last row.
    const int top = WindowTopRow(s.Row(), rows_);
    if (top != window_top_) valid_ = false;
    window_top_ = top;
  }
  std::array<CHAR_INFO, Screen::kCols> row_cells{};
  for (int b = 1; b <= rows_; ++b) {
    const int row = ScreenRowAt(b);
    // One write per row, from its first changed cell to its last.
    int first = 0, last = -1;
    for (int c = 1; c <= cols_; ++c) {
      const Screen::Cell& cell = s.At(row, c);
      CHAR_INFO& ci = row_cells[c - 1];
      ci.Char.UnicodeChar = static_cast<WCHAR>(console_cells::CellGlyph(cell.ch));
      ci.Attributes = console_cells::CellAttribute(cell, original_attribute_);
      const CHAR_INFO& shown = shown_[(b - 1) * Screen::kCols + (c - 1)];
      if (valid_ && shown.Char.UnicodeChar == ci.Char.UnicodeChar && shown.Attributes == ci.Attributes) continue;
      if (last < 0) first = c;
      last = c;
    }
    if (last < 0) continue;
    const SHORT y = static_cast<SHORT>(top_ + b - 1);
    SMALL_RECT region{static_cast<SHORT>(first - 1), y, static_cast<SHORT>(last - 1), y};
    WriteConsoleOutputW(output_, row_cells.data() + (first - 1), COORD{static_cast<SHORT>(last - first + 1), 1},
                        COORD{0, 0}, &region);
    std::copy(row_cells.begin() + (first - 1), row_cells.begin() + last,
              shown_.begin() + (b - 1) * Screen::kCols + (first - 1));
  }
  valid_ = true;

  // The screen's column 81 (after the last cell of row 25) shows in the
  // last column.
  const COORD cursor{static_cast<SHORT>(std::min(s.Column(), cols_) - 1),
                     static_cast<SHORT>(top_ + BufferRowOf(s.Row()) - 1)};
  if (!cursor_known_ || cursor.X != shown_cursor_.X || cursor.Y != shown_cursor_.Y) {
    SetConsoleCursorPosition(output_, cursor);
    shown_cursor_ = cursor;
  }
  if (!cursor_known_ || s.CursorVisible() != shown_visible_) {
    CONSOLE_CURSOR_INFO info{};
    if (GetConsoleCursorInfo(output_, &info)) {
      info.bVisible = s.CursorVisible() ? TRUE : FALSE;
      SetConsoleCursorInfo(output_, &info);
    }
    shown_visible_ = s.CursorVisible();
  }
  cursor_known_ = true;
  SetLeaveRow(static_cast<SHORT>(top_ + LeaveRow(s, rows_) - 1), static_cast<SHORT>(top_ + rows_ - 1),
              static_cast<SHORT>(cols_));
}

void ConsoleHost::Present() {
  if (!console_) return;
  Draw();
  pacer_.Drawn(FramePacer::Clock::now());
  AskForKeys();
}

// Looks at the console's input without taking any. Wine's console in a
// terminal takes the keys typed there into its input only when a program
// asks for input, and a moment after the asking: without a look now and
// then during the run, keys typed during a pass were not yet in the input
// when the pause or the end discarded what was waiting, so they answered
// the pause or reached the shell afterwards. A Windows console has every
// key in its input at once; the look changes nothing there.
void ConsoleHost::AskForKeys() {
  if (!keyboard_) return;
  INPUT_RECORD record{};
  DWORD n = 0;
  PeekConsoleInputW(input_, &record, 1, &n);
}

void ConsoleHost::PresentNowAndThen() {
  if (pacer_.Due([] { return FramePacer::Clock::now(); })) Present();
}

void ConsoleHost::Beep() {
  Present();
  // The short beep of the PC speaker, 800 Hz for a quarter of a second.
  // Beep is heard on every Windows console; a bell character written to
  // the console is not (Wine's console in a terminal drops it, where Beep
  // rings the terminal's bell).
  if (console_) ::Beep(800, 250);
}

int ConsoleHost::NextKey(const INPUT_RECORD& record) const {
  if (record.EventType != KEY_EVENT) return console_cells::kNoKey;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  return console_cells::KeyFromEvent(key.bKeyDown != FALSE, static_cast<char16_t>(key.uChar.UnicodeChar),
                                     key.wVirtualKeyCode);
}

bool ConsoleHost::KeyWaiting() {
  if (!keyboard_) return false;
  if (repeats_left_ > 0) return true;
  for (;;) {
    INPUT_RECORD record{};
    DWORD n = 0;
    if (!PeekConsoleInputW(input_, &record, 1, &n) || n == 0) return false;
    if (NextKey(record) != console_cells::kNoKey) return true;
    // Key releases, bare modifiers, focus and menu events: not key presses.
    ReadConsoleInputW(input_, &record, 1, &n);
  }
}

int ConsoleHost::WaitKey() {
  Present();
  if (!keyboard_) return ' ';
  if (repeats_left_ > 0) {
    --repeats_left_;
    return repeat_key_;
  }
  for (;;) {
    INPUT_RECORD record{};
    DWORD n = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &n)) {
      keyboard_ = false;  // the console went away: behave as without one
      return ' ';
    }
    if (n == 0) continue;
    const int key = NextKey(record);
    if (key == console_cells::kNoKey) continue;
    const int count = record.Event.KeyEvent.wRepeatCount;
    if (count > 1) {
      repeat_key_ = key;
      repeats_left_ = count - 1;
    }
    return key;
  }
}

std::string ConsoleHost::TimeOfDay() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return Format("%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
}

std::string ConsoleHost::Date() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return Format("%02d-%02d-%04d", now.wMonth, now.wDay, now.wYear);
}

void ConsoleHost::Pause(int seconds) {
  // No idle pauses when nobody watches the screen.
  if (!console_) return;
  Present();
  // In steps, asking for keys at each, so that keys typed during the pause
  // are in the console's input when it is emptied afterwards.
  constexpr ULONGLONG kStep = 50;
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(std::max(seconds, 0)) * 1000;
  for (ULONGLONG now = GetTickCount64(); now < until; now = GetTickCount64()) {
    Sleep(static_cast<DWORD>(std::min(kStep, until - now)));
    AskForKeys();
  }
}

int32_t ConsoleHost::FreeStackSpace() {
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  char probe = 0;
  const auto here = reinterpret_cast<ULONG_PTR>(&probe);
  const int64_t free = here > low ? static_cast<int64_t>(here - low) : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(free, 0, INT32_MAX));
}

void ConsoleHost::EndOnConsole() {
  const FinalScreenPlan plan = PlanFinalScreen(screen(), rows_, cols_);
  if (plan.ShowTopRows()) {
    top_only_ = true;
    valid_ = false;
  }
  Present();
  if (plan.WriteAsLines()) {
    WriteLinesOnConsole();
    return;
  }
  std::lock_guard<std::mutex> hold(ConsoleLock());
  // The prompt comes back below the last row that holds anything, in the
  // console's own colours: the rows below it are blanked in them, and the
  // line end moves down (scrolling the buffer when it must).
  const int from = plan.PromptRow();
  if (from < rows_) {
    const DWORD cells = static_cast<DWORD>((rows_ - from) * cols_);
    const COORD start{0, static_cast<SHORT>(top_ + from)};
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, L' ', cells, start, &done);
    FillConsoleOutputAttribute(output_, original_attribute_, cells, start, &done);
  }
  SetConsoleTextAttribute(output_, original_attribute_);
  SetConsoleCursorPosition(output_, COORD{0, static_cast<SHORT>(top_ + from - 1)});
  DWORD written = 0;
  WriteConsoleW(output_, L"\r\n", 2, &written, nullptr);
}

// A buffer too small for the final screen gets it whole as text, in the
// console's own colours, so the summary can be read (and scrolled back to).
void ConsoleHost::WriteLinesOnConsole() {
  std::lock_guard<std::mutex> hold(ConsoleLock());
  const DWORD cells = static_cast<DWORD>(rows_ * cols_);
  const COORD start{0, top_};
  DWORD done = 0;
  FillConsoleOutputCharacterW(output_, L' ', cells, start, &done);
  FillConsoleOutputAttribute(output_, original_attribute_, cells, start, &done);
  SetConsoleTextAttribute(output_, original_attribute_);
  SetConsoleCursorPosition(output_, start);
  std::wstring text;
  for (const std::string& line : FinalScreenLines(screen())) {
    for (unsigned char c : line) text += static_cast<wchar_t>(console_cells::CellGlyph(c));
    text += L"\r\n";
  }
  if (!text.empty()) WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
}

// The final screen as plain text, on standard output or (a report) on
// standard error. Returns the exit status: the run's own, or kExitFailure
// when standard output cannot be written. A reader that has closed the
// pipe (a pager quit early) is no failure: it stopped reading on purpose,
// and the run keeps its status.
int ConsoleHost::WritePlainFinalScreen(int status) {
  // Nowhere to show the screen: any end but a normal one (a report, the
  // usage screen, files not read) is still said, on standard error.
  if (output_ == INVALID_HANDLE_VALUE && status == kExitNormal) return status;
  const std::string text = EncodeLines(screen().PlainText(), GlyphSet::kUtf8);
  if (output_ == INVALID_HANDLE_VALUE || PlainFinalScreenStream(status) == PlainStream::kError) {
    WriteAll(GetStdHandle(STD_ERROR_HANDLE), text);
    return status;
  }
  if (WriteAll(output_, text)) return status;
  const DWORD error = GetLastError();
  if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) return status;
  WriteAll(GetStdHandle(STD_ERROR_HANDLE), OutputFailureText(ErrorText(error)));
  return kExitFailure;
}

void ConsoleHost::Exit(int status) {
  files_.CloseAllQuietly();
  if (console_) {
    EndOnConsole();
  } else {
    status = WritePlainFinalScreen(status);
  }
  LeaveConsoleMode();
  if (one_of_several_) throw RunEnded{status};
  std::_Exit(status);
}

}  // namespace tarnwick
