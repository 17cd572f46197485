// The cross-reference list of a whole program (/i). Every entry is that of
// the single-file list (the same order, the same options, the same writer),
// with its references grouped by file:
//
//   Total&                  12    40    41
//     UTIL.INC              3     17
//     LIB\MATH.INC          88
//
// The name's own line carries the line numbers in the main file (nothing,
// when it does not occur there); each further file where it occurs follows
// on lines that begin with two blanks and the file's name in the name
// column, then its physical line numbers in the same fields and wrapping.
// The files come in the order in which they were first read.
//
// Line numbers of six or more digits widen every field of the list to the
// widest number and two blanks, so that numbers never touch; up to five
// digits the fields are those of the single-file list.
#pragma once

#include "state/run_state.h"

namespace tarnwick {

void WriteProgramList(RunState& rs);

}  // namespace tarnwick
