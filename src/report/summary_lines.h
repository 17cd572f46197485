// The lines that the screen summary and the summary report of the list file
// have in common: the options, the counts of each pass and the times lines.
// Both write them through a LineSink, so the screen and the file get the
// same wording and the same columns.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/line_sink.h"
#include "state/run_state.h"

namespace tarnwick {

inline constexpr std::string_view kPassTimesLabel = "Times:     Start: ";
inline constexpr std::string_view kTotalsLabel = "Totals:    Start: ";

std::string_view YesNo(bool flag);

// "Options: Upper-case:  ..." and "         Left Margin:...", each ended.
void WriteOptionLines(LineSink& out, const RunState& rs);

// The label (18 characters), the start time, "End: " and the end time in
// the next print zone, " Elapsed: " and the elapsed time in the zone after
// that; the line is ended.
void WriteTimesLine(LineSink& out, std::string_view label, std::string_view start,
                    std::string_view end);

// The lines of each pass, with the counts of the run of one file, or with
// those of a whole program (/i) and the number of INClude files read.
// "Read:     " with `lines_read` (a whole program's own count under /i),
// and "Found:    " with the words found.
void WriteCollectionLines(LineSink& out, const RunState& rs, int16_t lines_read);
// "Compared: " and "Found:    " with the non-reserved words.
void WriteFilterLines(LineSink& out, const RunState& rs);
// "Sorted:   " with the words sorted.
void WriteSortLine(LineSink& out, const RunState& rs);
// "Printed:  " with the entries written to the list file, the list's
// times, a row between, the totals' times and a row between.
void WritePrintedAndTotals(LineSink& out, const RunState& rs);

}  // namespace tarnwick
