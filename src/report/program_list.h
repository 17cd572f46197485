// The cross-reference list of a whole program (/i). Every entry is that of
// the single-file list (the same order, the same options), with its
// references grouped by file:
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
//
// With pages, a page that starts inside an entry tells its reader where the
// numbers belong: its first line is the name followed by "(cont'd)" and,
// when the numbers are a further file's, the next line begins with the
// file's name followed by "(cont'd)" too. The screen echo leaves these
// labels out, as it leaves out page tops.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/run_state.h"

namespace tarnwick {

// The field width for line numbers up to `longest`.
int ProgramFieldWidth(uint32_t longest);
// The column before an entry's first number field (FirstFieldColumn with
// fields `width` wide).
int ProgramFieldBase(std::string_view text, int width);

// The top of a page, as StartPage writes it, with a page number of any
// size; sets PageLineCount.
void StartProgramPage(RunState& rs, int64_t page, bool column_titles);

void WriteProgramList(RunState& rs);

}  // namespace tarnwick
