#include "words/collect.h"

#include <string>
#include <vector>

#include "base/counter.h"
#include "words/declared_names.h"
#include "words/line_reader.h"
#include "words/reserved_words.h"
#include "words/scanner.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

// Slots 1 to WordArrayDim, every one empty; slot 0 is never used. The texts
// the table held before are given back to the string space.
void CreateWordTable(RunState& rs) {
  if (rs.WordArrayDim < 1) RaiseFailure(failure::kSubscriptOutOfRange, place::kNoWordTable);
  for (size_t slot = 0; slot < rs.Words.size(); ++slot) {
    const std::string_view text = rs.Words.Text(slot);
    if (!text.empty()) rs.Strings.Give(static_cast<int64_t>(text.size()));
  }
  rs.Words.Assign(static_cast<size_t>(rs.WordArrayDim) + 1);
}

// The read loop, with the scanner of the run: with marks of use (/m) or
// without, chosen once for the pass.
template <void (*kScan)(RunState&)>
void ReadLines(RunState& rs) {
  // The screen is drawn before each read (a source of size 0 is a pipe).
  LineReader reader(rs.files(), kSourceFile, [&rs] { rs.host.Present(); }, rs.SourceSize <= 0);
  DeclaredNameReader declarations;
  std::vector<std::string_view> declared;
  while (!reader.AtEnd()) {
    Increment(rs.LineCount, place::kLineCount);
    rs.SourceLine = reader.ReadLine();
    rs.SourceReadPosition = reader.Consumed();
    // The line takes string space while it is held for the scan.
    const auto held = static_cast<int64_t>(rs.SourceLine.size());
    rs.Strings.Take(held);
    const int16_t first = rs.WordIndex;
    kScan(rs);
    if (rs.DialectFlag) {
      const auto word_at = [&rs, first](size_t k) { return rs.Words.Text(static_cast<size_t>(first) + 1 + k); };
      declarations.Read(rs.SourceLine, static_cast<size_t>(rs.WordIndex - first), word_at, declared);
      if (!declared.empty()) NoteDeclaredReservedNames(declared, rs.DeclaredReservedNames);
    }
    rs.Strings.Return(held);
    if (rs.Strings.Free() < StringSpace::kReserve) RaiseFailure(failure::kOutOfStringSpace, place::kStringSpaceLow);
    UpdateStatusLine(rs, Pass::kCollecting);
  }
  rs.SourceLine = {};  // the reader's buffer goes with it
}

}  // namespace

void CollectWords(RunState& rs) {
  rs.WordBytes = 0;
  CreateWordTable(rs);
  if (rs.MarksFlag) rs.Words.KeepMarks();
  rs.WordIndex = 0;
  rs.LineCount = 0;
  rs.SourceReadPosition = 0;
  rs.CollectStart = rs.host.TimeOfDay();
  ShowStatusLine(rs, Pass::kCollecting);
  if (rs.MarksFlag) {
    ReadLines<ScanLineMarked>(rs);
  } else {
    ReadLines<ScanLine>(rs);
  }
  rs.CollectEnd = rs.host.TimeOfDay();
  rs.files().Close(kSourceFile);
  rs.LinesRead = rs.LineCount;
  rs.WordsFound = rs.WordIndex;
}

}  // namespace tarnwick
