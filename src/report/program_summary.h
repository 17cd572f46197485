// The summary of a whole program (/i): the lines the screen and the list
// file's summary report share, with counts of any size, and the report
// itself, which adds the table of the files read and of those not read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/line_sink.h"
#include "state/run_state.h"

namespace tarnwick {

// One line for each include not read (at most `limit`, and then a line
// saying how many more there are): the name as written, why, and the file
// and line of the include.
void WriteNotReadLines(LineSink& out, const RunState& rs, size_t limit);
// The rows WriteNotReadLines takes with the same `limit`.
size_t NotReadRows(const RunState& rs, size_t limit);
// One line when INClude files were longer by the end of their reading than
// when they were opened, and so read only up to their size then: the file,
// or how many there were. Nothing when there were none.
void WriteCutOffLine(LineSink& out, const RunState& rs);
// One warning line for each /i: directory that names no directory.
void WriteMissingDirectoryLines(LineSink& out, const RunState& rs);


// Appends the summary report to the list file and closes it.
void WriteProgramFileSummary(RunState& rs);

}  // namespace tarnwick
