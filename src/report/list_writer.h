// The cross-reference list: one entry per distinct word of the sorted word
// table, the word at the start of the line and its source line numbers in
// 6-column fields behind it, wrapping onto further lines. Options: upper
// case (merging the spellings of a word), a printer left margin, pages with
// page tops, and an echo to the screen that pauses every screenful.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/line_sink.h"
#include "report/list_buffer.h"
#include "state/run_state.h"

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

// The column before the first line-number field of an entry whose word is
// `word`: 18, raised by 6 while the word reaches base + 6. Each field adds
// kNumberFieldWidth first, so the first field stands at the smallest of the
// columns 24, 30, 36, ... beyond the word.
int FirstFieldColumn(std::string_view word);

// Opens the list file, writes the first page top and every entry, and
// leaves the file open for the summary report.
void WriteList(RunState& rs);

}  // namespace tarnwick
