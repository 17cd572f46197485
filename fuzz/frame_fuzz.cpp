// Drives the virtual screen and the terminal frame with arbitrary bytes: a
// script of writes, line ends, cursor moves, colours, clears, cursor
// visibility, terminal sizes and frames, in both glyph sets. Every frame
// is replayed on a small terminal emulator (see terminal_checks.h), which
// must meet only the frame's own sequences and glyphs, and where the whole
// screen is shown must see each cell as the screen holds it: the frames
// that send only the changed cells add up to the whole picture.
//
// Each operation is one byte, op % 8, with its operands in the bytes after:
//   0 n bytes   write the next n (1 + byte % 64) bytes as text
//   1           end the line (scrolls at row 24)
//   2 r c       cursor to row 1 + r % 25, column 1 + c % 80
//   3 f b       colours f % 32 on b % 16
//   4           clear
//   5 v         cursor shown when v is odd
//   6           draw a frame and check the terminal
//   7 r c       the terminal becomes 2 + r % 59 rows by 1 + c % 140 columns
// The first byte chooses the glyph set.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "terminal_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tarnwick::GlyphSet;
  using tarnwick::Screen;
  if (size == 0) return 0;
  const GlyphSet set = data[0] % 2 == 0 ? GlyphSet::kUtf8 : GlyphSet::kAscii;
  size_t i = 1;
  auto next = [&]() -> unsigned { return i < size ? data[i++] : 0u; };

  Screen screen;
  tarnwick::TerminalFrame frame(set);
  int rows = Screen::kRows, cols = Screen::kCols;
  auto terminal = std::make_unique<tarnwick::fuzzing::MiniTerminal>(rows, cols, set);
  auto draw = [&] {
    terminal->Feed(frame.Next(screen));
    tarnwick::fuzzing::CompareShown(screen, *terminal, rows, cols, set);
  };

  while (i < size) {
    switch (data[i++] % 8) {
      case 0: {
        const size_t n = std::min<size_t>(1 + next() % 64, size - std::min(i, size));
        screen.Write(std::string_view(reinterpret_cast<const char*>(data + i), n));
        i += n;
        break;
      }
      case 1: screen.EndLine(); break;
      case 2: {
        const int r = static_cast<int>(1 + next() % 25);
        screen.Locate(r, static_cast<int>(1 + next() % 80));
        break;
      }
      case 3: {
        const int fg = static_cast<int>(next() % 32);
        screen.Color(fg, static_cast<int>(next() % 16));
        break;
      }
      case 4: screen.Clear(); break;
      case 5: screen.SetCursorVisible(next() % 2 == 1); break;
      case 6: draw(); break;
      case 7: {
        const int new_rows = static_cast<int>(2 + next() % 59);
        const int new_cols = static_cast<int>(1 + next() % 140);
        if (new_rows == rows && new_cols == cols) break;
        rows = new_rows;
        cols = new_cols;
        frame.SetTerminalSize(rows, cols);
        // A new size is a new terminal: the next frame draws every cell.
        terminal = std::make_unique<tarnwick::fuzzing::MiniTerminal>(rows, cols, set);
        break;
      }
    }
  }
  draw();
  return 0;
}
