// The summary of a whole program (/i): the lines the screen and the list
// file's summary report share, with counts of any size, and the report
// itself, which adds the table of the files read and of those not read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/line_sink.h"
#include "run/run_state.h"

namespace tarnwick {

// "Read:     " ... with the main file and the number of INClude files read,
// and "Found:    " ... .
void WriteProgramCollectionLines(LineSink& out, const RunState& rs);
void WriteProgramFilterLines(LineSink& out, const RunState& rs);
void WriteProgramSortLine(LineSink& out, const RunState& rs);
void WriteProgramPrintedLine(LineSink& out, const RunState& rs);
// One line for each include not read (at most `limit`, and then a line
// saying how many more there are): the name as written, why, and the file
// and line of the include.
void WriteNotReadLines(LineSink& out, const RunState& rs, size_t limit);
// One warning line for each /i: directory that names no directory.
void WriteMissingDirectoryLines(LineSink& out, const RunState& rs);


// Appends the summary report to the list file and closes it.
void WriteProgramFileSummary(RunState& rs);

}  // namespace tarnwick
