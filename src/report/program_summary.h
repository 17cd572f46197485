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
// One warning line for each /i: directory that names no directory, when
// there are at most `rows` of them, else one line giving their count; the
// rows written.
size_t WriteMissingDirectoryLines(LineSink& out, const RunState& rs, size_t rows);

// The includes not read and the files cut off, in at most `rows` rows, as
// the screen shows them below the collection pass: WriteNotReadLines with
// `limit`, then WriteCutOffLine, when they fit the rows. When they do not,
// as many of the first includes not read as leave a row for one line
// giving the count of the others ("Not read:  4 more, named in the summary
// report of the list", or, when not even the first fits with the line
// under it that says why it was not opened, "Not read:  5 INClude files,
// named in ..."), then the line of the files cut off if a row is left. At
// least one row; every line is cut where the sink's width ends.
void WriteNotReadWithin(LineSink& out, const RunState& rs, size_t limit, size_t rows);

// Appends the summary report to the list file and closes it.
void WriteProgramFileSummary(RunState& rs);

}  // namespace tarnwick
