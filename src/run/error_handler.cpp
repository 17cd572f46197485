#include "run/error_handler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/failure.h"
#include "base/failure_places.h"
#include "base/text.h"
#include "diag/fatal_error.h"
#include "diag/memory_block.h"
#include "run/defaults.h"
#include "run/start_up.h"

namespace tarnwick {
namespace {

constexpr int32_t kLargestDim = std::numeric_limits<int16_t>::max();
// The safety factor on the projection, in single precision: 1.05f is
// 1.0499999523..., so a projection of 20 words suggests 21, not 22.
constexpr float kSafetyFactor = 1.05f;

constexpr const char* kBreakUpAdvice =
    "Try breaking the file up into one main file and one or more INClude files.";
// The line after a report of a source with more lines or words than the
// run of one file holds (32,767 of each): /i has no such limits.
constexpr const char* kWholeProgramAdvice = "Or run it with /i, which reads a source of any size.";

// The dimension the table sizing computes from the tuning values, before the
// fraction is dropped; 0 when they give no usable number.
double CalculatedDimension(const RunState& rs) {
  const double dim = ExpectedWords(rs.PackingFactor, rs.SourceSize, rs.AvgWordLength);
  return std::isfinite(dim) && dim > 0 ? dim : 0.0;
}

// P, the words projected for the whole source: the words stored so far
// scaled by source size / bytes read, rounded to the nearest whole number
// (halves away from zero).
//
// When nothing of the source has been read (the table could not be created,
// or the source is empty) there is nothing to scale, and the estimate comes
// from the source size alone: the dimension the tuning values in force give;
// when they give less than one word (a packing factor of 0), the dimension
// of the standard values, 0.7 and 5 bytes a word; and when even that is less
// than one word (a source under 8 bytes), the most words the source can
// hold, one byte each with a separator between them: (SourceSize + 1) / 2.
//
// A source that is not a regular file (a FIFO, a device) has no size to
// scale by: nothing tells how much of it is still to come, so only the
// largest table can be advised (returns a projection beyond it).
//
// The projection is never below the words already stored: bytes read never
// exceed the source size.
double ProjectedWords(RunState& rs) {
  const double words = rs.WordIndex;
  if (!rs.SourceSizeKnown) return kLargestDim + 1.0;
  const double size = std::max(static_cast<double>(rs.SourceSize), 0.0);
  const double read = SourceBytesRead(rs);
  double projected;
  if (read > 0) {
    projected = words * size / read;
  } else if (const double dim = CalculatedDimension(rs); dim >= 1) {
    projected = dim;
  } else if (const double standard = ExpectedWords(kDefaultPackingFactor, size, kDefaultAvgWordLength);
             standard >= 1) {
    projected = standard;
  } else {
    projected = std::floor((size + 1) / 2);
  }
  return std::max(std::round(projected), words);
}

// RequiredDim = 1 + int(1.05 x P), and always more than the words stored.
// Worked in double precision, so no projection overflows. A suggestion above
// 32,767, the largest table the switch gives, becomes 32,767 when the table
// that overflowed was smaller: the projection has a safety margin of 5 %
// and rounds up a partial read, so a source near the limit often fits.
// Only when a table of 32,767 itself overflowed is no dimension enough: 0.
int16_t SuggestedDimension(double projected, int16_t stored, int16_t overflowed) {
  const double dim = std::max(1 + std::floor(static_cast<double>(kSafetyFactor) * projected),
                              static_cast<double>(stored) + 1);
  if (dim <= kLargestDim) return static_cast<int16_t>(dim);
  return overflowed < kLargestDim ? static_cast<int16_t>(kLargestDim) : int16_t{0};
}

void ReportWordTableTooSmall(RunState& rs) {
  Screen& screen = rs.screen();
  rs.RequiredDim = SuggestedDimension(ProjectedWords(rs), rs.WordIndex, rs.WordArrayDim);

  screen.Color(rs.FgColor, rs.BgColor);
  screen.Clear();
  screen.Write("The word array dimension was too small.");
  screen.EndLine();
  screen.EndLine();
  ShowMemoryStatistics(rs);
  screen.EndLine();
  if (rs.RequiredDim == 0) {
    // A table of 32,767 words overflowed: no dimension is enough.
    screen.Write(kBreakUpAdvice);
    screen.EndLine();
    screen.Write(kWholeProgramAdvice);
  } else if (!rs.OverrideFlag || CalculatedDimension(rs) < rs.RequiredDim) {
    screen.Write("Try again using the /w:" + std::to_string(rs.RequiredDim) + " command line switch.");
  } else {
    // The "/w:" value given was too small, and the calculation alone would
    // have given enough.
    screen.Write("Try again without using the /w:n command line switch.");
  }
  screen.EndLine();
  if (!rs.OverrideFlag && rs.PackingFactor == 0) {
    // Only the defaults file gives a packing factor of 0, and with it an
    // empty table: the report says where the 0 comes from.
    screen.Write("The packing factor in " + UpperCase(kDefaultsFileName) + " is 0.");
    screen.EndLine();
  }

  rs.files().CloseAllQuietly();
  rs.host.Pause(1);
  FlushKeyboard(rs.host);
}

void ReportStringSpaceExhausted(RunState& rs) {
  Screen& screen = rs.screen();
  screen.Color(rs.FgColor, rs.BgColor);
  screen.Clear();
  screen.Write("The string space is exausted.  Source file, " + UpperCase(rs.SourceBaseName) +
               ", is too large ");
  screen.EndLine();
  screen.Write("for Tarnwick to handle.");
  screen.EndLine();
  screen.EndLine();
  ShowMemoryStatistics(rs);
  screen.EndLine();
  screen.Write(kBreakUpAdvice);
  screen.EndLine();

  rs.host.Pause(1);
  rs.files().CloseAllQuietly();
  FlushKeyboard(rs.host);
}

void ReportFatalError(RunState& rs) {
  // In the colours in force: none is set first.
  rs.screen().Clear();
  rs.files().CloseAllQuietly();
  ShowFatalError(rs);
  // Line 32,768 of the source: its lines are more than a line number of
  // the run of one file holds.
  if (rs.Failure.ErrorNumber == failure::kOverflow && rs.Failure.ErrorAddress == place::kLineCount) {
    rs.screen().Write(kWholeProgramAdvice);
    rs.screen().EndLine();
  }
  rs.host.Pause(1);
  FlushKeyboard(rs.host);
}

}  // namespace

void GeneralErrorHandler(RunState& rs) {
  switch (rs.Failure.ErrorNumber) {
    case failure::kSubscriptOutOfRange:
    case failure::kArrayMemoryCorrupt:
      ReportWordTableTooSmall(rs);
      break;
    case failure::kOutOfStringSpace:
      ReportStringSpaceExhausted(rs);
      break;
    default:
      ReportFatalError(rs);
      break;
  }
  rs.host.EndProcess(kExitFailure);
}

}  // namespace tarnwick
