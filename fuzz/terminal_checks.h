// Checks shared by the fuzz targets: what reaches a terminal or a pipe.
//
// A frame may hold only the escape sequences of the frame's vocabulary
// (cursor position, attributes, cursor shown or hidden, autowrap, clear) and
// glyphs: no other control byte, whatever bytes the screen holds. A small
// terminal emulator replays the frames and, where the terminal shows the
// whole screen, must find every cell's glyph where the screen has it. The
// pipe text is glyphs and line ends only. A broken rule aborts.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/glyphs.h"
#include "console/screen.h"
#include "console/terminal_frame.h"

namespace tarnwick::fuzzing {

inline bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The bytes of one glyph starting at `text[i]`.
inline size_t GlyphLength(std::string_view text, size_t i, GlyphSet set) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (set == GlyphSet::kAscii || lead < 0x80) {
    if (lead >= 0x80) std::abort();  // ASCII stand-ins only
    return 1;
  }
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || i + length > text.size()) std::abort();
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) std::abort();
  }
  return length;
}

// A terminal that knows the frame's vocabulary and nothing else.
class MiniTerminal {
 public:
  MiniTerminal(int rows, int cols, GlyphSet set)
      : rows_(rows), cols_(cols), set_(set), cells_(static_cast<size_t>(rows * cols), " ") {}

  void Feed(std::string_view out) {
    size_t i = 0;
    while (i < out.size()) {
      const auto byte = static_cast<unsigned char>(out[i]);
      if (byte == 0x1b) {
        i = Sequence(out, i);
      } else if (IsControl(byte)) {
        std::abort();  // a raw control byte reached the terminal
      } else {
        const size_t length = GlyphLength(out, i, set_);
        if (row_ >= 1 && row_ <= rows_ && col_ >= 1 && col_ <= cols_) {
          cells_[static_cast<size_t>((row_ - 1) * cols_ + (col_ - 1))] = std::string(out.substr(i, length));
        }
        ++col_;
        i += length;
      }
    }
  }
  const std::string& At(int row, int col) const { return cells_[static_cast<size_t>((row - 1) * cols_ + (col - 1))]; }

 private:
  size_t Sequence(std::string_view out, size_t i) {
    if (i + 2 >= out.size() || out[i + 1] != '[') std::abort();
    size_t end = i + 2;
    while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';' || out[end] == '?')) ++end;
    if (end >= out.size()) std::abort();
    const std::string params(out.substr(i + 2, end - i - 2));
    switch (out[end]) {
      case 'H': {
        const size_t semicolon = params.find(';');
        if (semicolon == std::string::npos) std::abort();
        row_ = std::atoi(params.c_str());
        col_ = std::atoi(params.c_str() + semicolon + 1);
        if (row_ < 1 || row_ > rows_ || col_ < 1 || col_ > cols_) std::abort();
        break;
      }
      case 'm':
        if (params.empty() || params[0] != '0' || params.find('?') != std::string::npos) std::abort();
        break;
      case 'l':
      case 'h':
        if (params != "?25" && params != "?7") std::abort();
        break;
      case 'J':
        if (params != "2") std::abort();
        for (std::string& cell : cells_) cell = " ";
        break;
      default:
        std::abort();  // not a sequence of the vocabulary
    }
    return end + 1;
  }

  int rows_, cols_;
  GlyphSet set_;
  std::vector<std::string> cells_;
  int row_ = 1, col_ = 1;
};

// Where the terminal shows every screen row at its own row (no window
// around the cursor), each shown cell holds the screen cell's glyph; in a
// window the status row is always the terminal's last row.
inline void CompareShown(const Screen& screen, const MiniTerminal& terminal, int rows, int cols, GlyphSet set) {
  const int shown_cols = cols < Screen::kCols ? cols : Screen::kCols;
  auto expect_row = [&](int terminal_row, int screen_row) {
    for (int c = 1; c <= shown_cols; ++c) {
      std::string glyph;
      AppendGlyph(glyph, screen.At(screen_row, c).ch, set);
      if (terminal.At(terminal_row, c) != glyph) std::abort();
    }
  };
  if (rows >= Screen::kRows) {
    for (int r = 1; r <= Screen::kRows; ++r) expect_row(r, r);
  } else {
    expect_row(rows, Screen::kRows);
  }
}

// The final screen as a terminal of each glyph set and a few sizes shows it
// (only of 80 x 25 when not `every_size`: the frames of the other sizes are
// drawn by the same code from the same cells, and drawing them takes most
// of a run's time), and as the pipe text.
inline void CheckScreenOutput(const Screen& screen, bool every_size = true) {
  static constexpr int kSizes[][2] = {{25, 80}, {40, 120}, {24, 80}, {10, 40}, {2, 1}};
  for (const GlyphSet set : {GlyphSet::kUtf8, GlyphSet::kAscii}) {
    for (const auto& size : kSizes) {
      if (!every_size && (size[0] != Screen::kRows || size[1] != Screen::kCols)) continue;
      TerminalFrame frame(set);
      frame.SetTerminalSize(size[0], size[1]);
      MiniTerminal terminal(size[0], size[1], set);
      terminal.Feed(frame.Next(screen));
      CompareShown(screen, terminal, size[0], size[1], set);
    }
    // The pipe text: each row's glyphs, then a line end (as the host
    // writes the final screen when the output is not a terminal).
    const std::string plain = screen.PlainText();
    for (size_t start = 0; start < plain.size();) {
      const size_t end = plain.find('\n', start);
      const std::string row = EncodeText(std::string_view(plain).substr(start, end - start), set);
      for (size_t i = 0; i < row.size(); i += GlyphLength(row, i, set)) {
        if (IsControl(static_cast<unsigned char>(row[i]))) std::abort();
      }
      start = end + 1;
    }
  }
}

}  // namespace tarnwick::fuzzing
