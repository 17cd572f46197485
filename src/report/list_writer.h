// The cross-reference list: one entry per distinct word, the word at the
// start of the line and its source line numbers in 6-column fields behind
// it, wrapping onto further lines. Options: upper case (merging the
// spellings of a word), a printer left margin, pages with page tops, and an
// echo to the screen that pauses every screenful. One writer
// (report/entry_writer.h) writes it from the sorted word table, and that of
// a whole program (report/program_list.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "state/run_state.h"

namespace tarnwick {

inline constexpr int kNumberFieldWidth = 6;

// The column before the first line-number field of a line whose name
// column holds `text`: 18, raised by `width` while the text reaches base +
// width. Each field adds `width` first, so with fields of 6 the first
// stands at the smallest of the columns 24, 30, 36, ... beyond the text.
inline int FirstFieldColumn(std::string_view text, int width = kNumberFieldWidth) {
  constexpr int kFirstBase = 18;
  const auto length = static_cast<int64_t>(text.size());
  if (length < kFirstBase + width) return kFirstBase;  // the usual word
  int base = kFirstBase;
  while (length >= base + width) base += width;
  return base;
}

// Opens the list file, writes the first page top and every entry of the
// word table, and leaves the file open for the summary report.
void WriteList(RunState& rs);

}  // namespace tarnwick
