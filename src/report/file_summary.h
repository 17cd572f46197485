// The summary report at the end of the list file: options, counts and times
// of every pass, the word table against the values that planned it, and the
// sizes of the source and list files. It closes the list file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/line_sink.h"
#include "state/run_state.h"

namespace tarnwick {

void WriteFileSummary(RunState& rs);

// Bytes per word found, rounded to the nearest whole number with a half
// going to the even neighbour; 0 when no word was found. (64 bits wide for
// the counts of a whole program.)
int64_t ActualAverageWordLength(int64_t word_bytes, int64_t words_found);

// The parts of the summary report that the whole program's (/i) shares.
// From the line after the page top: the date and title line (without
// pages), the report's title, the options, and every pass with its counts
// (summary_lines.h), its times and the totals.
void WriteSummaryPasses(LineSink& out, const RunState& rs);

// How a run formats its figures: FormatMask, with "%" before a figure too
// wide for its mask, or, for a whole program, whose counts have no ceiling,
// WideMask (console/wide_figures.h).
using FormatFigure = std::string (*)(double value, std::string_view mask);

// The word table's size lines: its size, the dimension planned for it
// against the words found, the average word length and packing factor of
// the tuning values against those found. The default length and factor
// come from the run state.
struct SizeFigures {
  double word_bytes;
  double planned_dim;
  double words_found;
  double average_length;
  double packing;  // per cent
};
void WriteSizeLines(LineSink& out, const RunState& rs, const SizeFigures& figures, FormatFigure format);

// A file's size line: `head` (the kind of file and its name), "File size:"
// and the figure, each at its column.
void WriteFileSizeLine(LineSink& out, const std::string& head, const std::string& figure);

// The figure of the list file's size, for a file that has `written` bytes
// before the figure, formatted by `format` with the size mask.
std::string ListFileSizeFigure(int64_t written, FormatFigure format);
// The list file's size line, then `after` (the reports of the marks of
// use, lines ended), the form feed and the end mark; closes the list file.
// The figure counts `after` too: it is the size of the finished file.
void WriteListSizeAndClose(RunState& rs, FormatFigure format, std::string_view after = {});

}  // namespace tarnwick
