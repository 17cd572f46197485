#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/run_state.h"
#include "words/dialect.h"
#include "words/use_marks.h"

namespace tarnwick {

// Cuts rs.SourceLine into words and stores each with rs.LineCount, in the
// dialect of rs.DialectFlag.
void ScanLine(RunState& rs);
// The same, each word stored with its mark of use (the /m switch): the word
// table keeps a byte for it behind each text.
void ScanLineMarked(RunState& rs);

// The words of `line` by the same rules, for a table other than the run's:
// built one after the other in `room` (at least RoomForWords(line.size())
// bytes), each followed by zero bytes up to the next multiple of eight from
// its start, where the next one starts; the end of each (behind its "()"
// when it has one, before its zeros) in `ends` (room for line.size() / 2 + 1
// entries). Returns the number of words and their bytes, counted as
// ScanLine counts them (without the "()").
struct ScannedWords {
  size_t words = 0;
  size_t bytes = 0;
};
constexpr size_t RoomForWords(size_t line_size) { return 2 * line_size + 8 * (line_size / 2 + 1) + 16; }
ScannedWords ScanLineWords(std::string_view line, char* room, uint16_t* ends, Dialect dialect = Dialect::kDos);
// The same, and where each word stands in the line in `spans` (room for
// line.size() / 2 + 1), for the marks of use.
ScannedWords ScanLineWordSpans(std::string_view line, char* room, uint16_t* ends, WordSpan* spans,
                               Dialect dialect = Dialect::kDos);

}  // namespace tarnwick
