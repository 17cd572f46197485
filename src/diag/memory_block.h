// The memory diagnostic block of the reports for a source too big for the
// program: the memory figures, the failure, how much of the source was read,
// what it held, a projection to the whole source, and the capacity settings
// beside the values found.
#pragma once

#include <cstdint>
#include <string>

#include "state/run_state.h"

namespace tarnwick {

// Writes the block from the cursor position and ends its last line. When
// string space is short (below 300 bytes) it releases the word texts first,
// giving their bytes back to the string space; the line numbers stay.
void ShowMemoryStatistics(RunState& rs);

// R, the bytes of the source read so far, which the block and the word-table
// report project from:
// - while the source (file 1) is open: its whole 128-byte blocks read,
//   128 x (SourceReadPosition / 128); under one whole block, the bytes read
//   themselves (0 when nothing has been read);
// - once it is closed: the whole SourceSize, since the collection pass reads
//   the source to its end before it closes it.
// Never more than SourceSize, never negative.
double SourceBytesRead(RunState& rs);

// `value` in upper-case hexadecimal, with "0" in front up to `width` digits:
// HexFill(255, 4) is "00FF". A value above 1,048,575 (FFFFF, the top of a
// 1 MB address space) raises failure 901, and so does a negative value,
// which is no address either. A value with more digits than `width` is
// returned whole, never cut.
std::string HexFill(int32_t value, int16_t width);

}  // namespace tarnwick
