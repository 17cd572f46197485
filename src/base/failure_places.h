// The places a failure can be raised from: the number a report shows as
// "PC counter" for each.
//
// Every raise names its place from this table, so the numbers do not depend
// on where the code stands in its file. Each one is the number the reports
// of earlier builds showed for that place, kept so that a report from any
// build names the same place. A new place takes a number that is not in the
// table yet; the check at the end keeps them all different.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarnwick::place {

// A failure of the host's own (memory running out, an unforeseen exception)
// mapped onto a numbered one: it has no place of the program's.
inline constexpr int32_t kHostFailure = 0;

// The collection pass (words/collect.cpp, words/scanner.cpp).
inline constexpr int32_t kNoWordTable = 9620018;          // a table of fewer than 1 entry
inline constexpr int32_t kLineCount = 9620040;            // line 32,768 of the source
inline constexpr int32_t kStringSpaceLow = 9620048;       // under the reserve after a line
inline constexpr int32_t kWordIndexAtLimit = 7420060;     // a word after the 32,767th
inline constexpr int32_t kWordTableFull = 7420064;        // a word beyond WordArrayDim

// The collection pass of a whole program (words/program_collect.cpp), whose
// tables otherwise grow as far as memory allows.
inline constexpr int32_t kProgramLineNumber = 6570057;    // a line beyond 2,147,483,647 of one file
inline constexpr int32_t kProgramOccurrences = 6570090;   // an occurrence beyond 4,294,967,295

// The word table and the string space (words/word_table.cpp, base/string_space.h).
inline constexpr int32_t kWordTooLong = 2210034;          // a word longer than a slot holds
inline constexpr int32_t kWordGrowsTooLong = 2210069;     // a word grown beyond a slot
inline constexpr int32_t kStringSpaceTake = 4910024;      // a text that does not fit

// The reserved-word filter and the sort (words/reserved_words.cpp, words/sort.cpp).
inline constexpr int32_t kFilterBeyondTable = 8760261;    // more words found than slots
inline constexpr int32_t kKeptCount = 8760274;            // word 32,768 kept
inline constexpr int32_t kSortBeyondTable = 7060229;      // more words to sort than slots

// The cursor stack (words/status_line.cpp).
inline constexpr int32_t kPushCursor = 1970045;           // an eleventh push
inline constexpr int32_t kPopCursor = 1970052;            // a pop of an empty stack
inline constexpr int32_t kCounterPushCursor = 1970104;    // a counter update on a full stack

// The list file and its summary (report/list_writer.cpp, report/file_summary.cpp).
inline constexpr int32_t kListBeyondTable = 7180128;      // more words to list than slots
inline constexpr int32_t kListFileOpen = 7180134;         // the list file cannot be opened
inline constexpr int32_t kUniqueWordsPrinted = 7180191;   // entry 32,768 of the list
inline constexpr int32_t kListPageNumber = 7180231;       // page 32,768 of the list
inline constexpr int32_t kSummaryPageNumber = 6950084;    // the summary's page beyond 32,767

// The memory diagnostic block (diag/memory_block.cpp).
inline constexpr int32_t kHexFillTooLarge = 2070040;      // HexFill of a value above FFFFF

// The defaults file (run/defaults.cpp).
inline constexpr int32_t kNumberPastEnd = 2110239;        // a number read at the end of the file

// The files (console/files.cpp).
inline constexpr int32_t kFileNotOpen = 2110191;          // a number not open
inline constexpr int32_t kWriteToInput = 2110306;         // a write to a file open for input
inline constexpr int32_t kFileRename = 2110355;           // a file written whole cannot be renamed

// The hosts' files (posix/native_file.cpp, windows/native_file.cpp).
inline constexpr int32_t kPosixWriteFailed = 3300019;     // a write or close the system refused
inline constexpr int32_t kWindowsWriteFailed = 3300027;   // a write or close the system refused
inline constexpr int32_t kWindowsWroteNothing = 3300172;  // a write that took no byte

// Every place above.
inline constexpr std::array kAll = {
    kHostFailure,       kNoWordTable,        kLineCount,           kStringSpaceLow,     kWordIndexAtLimit,
    kWordTableFull,     kWordTooLong,        kWordGrowsTooLong,    kStringSpaceTake,    kFilterBeyondTable,
    kKeptCount,         kSortBeyondTable,    kPushCursor,          kPopCursor,          kCounterPushCursor,
    kListBeyondTable,   kListFileOpen,       kUniqueWordsPrinted,  kListPageNumber,     kSummaryPageNumber,
    kHexFillTooLarge,   kNumberPastEnd,      kFileNotOpen,         kWriteToInput,       kFileRename,
    kPosixWriteFailed,  kWindowsWriteFailed, kWindowsWroteNothing, kProgramLineNumber, kProgramOccurrences,
};

constexpr bool AllDifferent() {
  for (size_t i = 0; i < kAll.size(); ++i) {
    for (size_t j = i + 1; j < kAll.size(); ++j) {
      if (kAll[i] == kAll[j]) return false;
    }
  }
  return true;
}
static_assert(AllDifferent(), "two places share a number: a report would not tell them apart");

}  // namespace tarnwick::place
