// A run stopped by its full word table, for the memory block and the
// word-table report: a 1,000-byte source of which 300 bytes had been read
// (two whole blocks, R = 256), four slots filled with "alpha", "beta",
// "gamma" and "delta" (19 bytes), and the fifth word (3 bytes, so WordBytes
// is 22) raising failure 9 at place 1234 with WordIndex at 5.
#pragma once

#include <string>
#include <vector>

#include "diag/screen_rows.h"
#include "state/run_state.h"
#include "support/fake_host.h"

namespace tarnwick::testing {

inline void SetUpFullTable(RunState& rs, const TempDir& dir) {
  dir.Put("prog.bas", std::string(1000, 'x'));
  rs.files().OpenInput(kSourceFile, "prog.bas");
  rs.SourceFileName = "prog.bas";
  rs.SourceBaseName = "prog.bas";
  rs.SourceSize = 1000;
  rs.SourceReadPosition = 300;
  rs.AvgWordLength = 5;
  rs.PackingFactor = 0.7f;
  rs.WordArrayDim = 4;
  rs.Words.Assign(5);
  const std::pair<const char*, int16_t> entries[] = {{"alpha", 1}, {"beta", 1}, {"gamma", 2}, {"delta", 3}};
  for (size_t i = 1; i < rs.Words.size(); ++i) {
    rs.Words.Store(i, entries[i - 1].first, entries[i - 1].second);
    rs.Strings.Take(static_cast<int64_t>(rs.Words.Text(i).size()));
  }
  rs.WordIndex = 5;
  rs.WordBytes = 22;
  rs.Failure = RunFailure{9, 1234, 0, {}};
}

// The block of that run, derived by hand:
// - string space: 4 texts of 19 bytes with a 4-byte descriptor each, 35
//   bytes used, 786,397 free, which is 49,149 paragraphs, BFFD hexadecimal;
// - array space: the 4 slots are full, 0; stack space: the fake host's 60,000;
// - end of memory: the table's 4 slots of 6 bytes need 2 paragraphs, so the
//   string space starts at 32 and ends at 32 + 786,432 - 1 = 786,463;
// - read so far R = 256, 25.60 % of 1,000 bytes;
// - projections 1000 / 256 x 5 = 19.53 words and x 22 = 85.94 bytes;
// - calculated average 22 / 5 = 4.4, packing factor 22 / 256 = 0.086.
inline std::vector<std::string> ExpectedFullTableBlock() {
  return {
      "Memory Statistics:",
      Placed({{1, "Stack Space:"}, {17, " 60,000"}, {28, "Array Space:"}, {41, "      0"},
              {52, "String Space:"}, {66, "786,397"}}),
      Placed({{1, "End of Memory:"}, {16, " 786,463"}, {52, "String Segment:"}, {69, "BFFD"}}),
      "",
      "Error # 9 occurred at PC counter  1234",
      "Subscript out of range",
      "",
      "Source File Size:    1,000 bytes",
      Placed({{1, "Read so far:"}, {20, "    256 bytes"}, {52, " 25.60 %"}}),
      "",
      Placed({{1, "Words Read:"}, {14, "     5 words"}, {35, "Projected Total:"}, {52, "    20 words"}}),
      Placed({{13, "     22 bytes"}, {51, "     86 bytes"}}),
      "Word Array Dimension:",
      Placed({{5, "Active:"}, {14, "     4 words"}, {35, "Over-ride:"}, {52, " No o/r"}}),
      "Average Word Length:",
      Placed({{5, "Default:"}, {14, "     5 bytes"}, {35, "Calculated:"}, {52, "     4 bytes"}}),
      "Packing Factor:",
      Placed({{5, "Default:"}, {15, "0.70,"}, {35, "Calculated:"}, {53, "0.09,"}}),
  };
}

}  // namespace tarnwick::testing
