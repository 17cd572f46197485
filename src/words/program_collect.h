// The collection pass of a whole program (/i): the main file, open as
// file 1, is read line by line as the collection pass reads it, and every
// INClude file is read at its include line, as the compiler reads it, then
// reading goes on after that line. The words are cut by the same scanner.
//
//   - Each file is read once, the first time it is included. A later
//     include of the same file (the same file on disk, however it is
//     spelled) and a cycle are recorded, not read again.
//   - Only regular files are read: a directory, a device or a FIFO named
//     by an include is reported as not read, like a missing file; so is the
//     list file, which is never read as an include.
//   - Includes nest at most kMaxIncludeDepth deep below the main file. An
//     include that would go deeper is not read and is reported ("nested
//     more than 16 deep"), as a compiler would refuse it; reading goes on
//     after its line.
//   - A file that cannot be found or read ends nothing: the run goes on,
//     and the summaries name it with its reason and the file and line of
//     its include. One whose reading fails part-way (the system refuses a
//     read, or it has more lines than can be numbered) is not read at all:
//     what was taken from it is taken back.
//   - An include is read up to the size it had when it was opened, and no
//     further; the main file, as the run without /i reads its source.
//
// Every count is 64 bits wide and every table grows as far as memory
// allows.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "state/run_state.h"
#include "words/program.h"

namespace tarnwick {

inline constexpr int kMaxIncludeDepth = 16;
// Include files are open as files kIncludeFileBase + depth while read.
inline constexpr int kIncludeFileBase = 20;

// Line numbers are printed as 32-bit signed numbers: a file has at most
// this many lines.
inline constexpr int64_t kMaxLinesOfAFile = std::numeric_limits<int32_t>::max();

void CollectProgram(RunState& rs);
// The same, with `line_limit` the most lines a file may have (a test gives
// a small one).
void CollectProgramUpTo(RunState& rs, int64_t line_limit);

// The names the list shows for the files: each file's name in upper case,
// with as many of the directories above it (joined by backslashes) as it
// takes to tell apart two files that would show the same name. Files whose
// paths differ only in letter case show their paths as they stand.
void AssignFileLabels(std::vector<ProgramFile>& files);

}  // namespace tarnwick
