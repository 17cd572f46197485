// The cross-reference list: one entry per distinct word, the word at the
// start of the line and its source line numbers in 6-column fields behind
// it, wrapping onto further lines. Options: upper case (merging the
// spellings of a word), a printer left margin, pages with page tops, and an
// echo to the screen that pauses every screenful.
//
// One writer (report/entry_writer.h) writes the list of both runs: that of
// a single file from the sorted word table, and that of a whole program
// (/i, report/program_list.h) from its sorted occurrences.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/line_sink.h"
#include "report/list_buffer.h"
#include "run/run_state.h"

namespace tarnwick {

inline constexpr int kNumberFieldWidth = 6;
// A line-number field may start at this column at most; a later one wraps.
inline constexpr int kLastFieldColumn = 67;
inline constexpr int16_t kPageLineLimit = 64;
inline constexpr int16_t kScreenPauseLines = 22;
inline constexpr std::string_view kContinuedLabel = "(cont'd)";
inline constexpr std::string_view kScreenPausePrompt =
    "... press Q to Quit screen list, or any key to continue";

// Opens the list file as file 2 for `line` to write, notes the start of
// the list's pass and writes the printer's left-margin command when one is
// asked for. Failure 75 when the file cannot be opened.
void OpenListFile(RunState& rs, ListBuffer& line);

// The pause of the list's screen echo, after a completed line: the prompt
// at column 20 of the row `echo` stands on, waiting key presses discarded,
// a key waited for (Q or Esc ends the echo: ScreenFlag false), and the
// prompt's row blanked for the next echoed line to take.
void PauseEcho(RunState& rs, LineSink& echo);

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

// The field width of a list whose line numbers go up to `longest`:
// kNumberFieldWidth up to five digits (a five-digit number, one character
// wider than its field, takes the next free field), and from six digits
// the widest number and two blanks, so that numbers never touch.
int FieldWidthFor(uint64_t longest);

// Opens the list file, writes the first page top and every entry of the
// word table, and leaves the file open for the summary report.
void WriteList(RunState& rs);

}  // namespace tarnwick
