// The summary's lines on the screen: what the screen summary of the
// single-file run and of the whole program (/i) write through.
#pragma once

#include <string_view>

#include "console/line_sink.h"
#include "console/screen.h"

namespace tarnwick {

// The summary's lines on the screen, one row each. The screen moves to the
// next row as soon as column 80 is written, so a longer line (a long file
// name) would take a second row, push the rows below it down and, near the
// bottom, scroll the title bar off row 1. What would pass column 80 is not
// shown, and a line that fills its row exactly is not ended a second time.
// The summary report of the list file, written through the same lines, keeps
// every name whole.
class SummaryRows final : public LineSink {
 public:
  explicit SummaryRows(Screen& screen) : screen_(screen) {}

  void Write(std::string_view text) override {
    if (full_) return;
    const auto room = static_cast<size_t>(Screen::kCols - screen_.Column() + 1);
    if (text.size() >= room) {
      text = text.substr(0, room);
      full_ = true;
    }
    screen_.Write(text);
  }
  void EndLine() override {
    if (!full_) screen_.EndLine();
    full_ = false;
  }
  int Column() const override { return full_ ? Screen::kCols + 1 : screen_.Column(); }
  int Width() const override { return Screen::kCols; }

 private:
  Screen& screen_;
  bool full_ = false;
};

}  // namespace tarnwick
