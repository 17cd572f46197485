#include "run/defaults.h"

#include <cmath>
#include <limits>

namespace tarnwick {
namespace {

// The file is written whole or not at all (under a temporary name, then
// renamed): a creation that fails part-way (a full disk, a file-size limit)
// leaves no defaults file behind, so the next run creates it again instead
// of meeting an empty one.
void CreateDefaultsFile(RunState& rs) {
  Files& files = rs.files();
  if (!files.OpenOutputWhole(kDefaultsFile, kDefaultsFileName)) {
    RaiseFailure(failure::kPathFileAccessError, place::kDefaultsFileCreate);
  }
  const std::string blanks(65, ' ');
  const std::string lines[] = {
      "5,.7",
      std::string(72, '-'),
      "This is the Tarnwick default file.  Do not make any format changes to",
      "the first line of this file!",
      "",
      "The first field is the average bytes per word you expect to find in",
      "your source file.  We are concerned with non-comment words only.",
      blanks + "[def: 5]",
      "",
      "The second field is the packing factor, the ratio of non-comment words",
      "to source file length.  This is expressed as a real number less then 1.",
      blanks + "[def: .7]",
  };
  for (const std::string& line : lines) files.Write(kDefaultsFile, line + "\r\n");
}

}  // namespace

void ReadDefaults(RunState& rs) {
  Files& files = rs.files();
  rs.DefaultsMissing = !files.OpenInput(kDefaultsFile, kDefaultsFileName);
  if (rs.DefaultsMissing) {
    rs.DefaultsMissing = false;
    rs.AvgWordLength = kDefaultAvgWordLength;
    rs.PackingFactor = kDefaultPackingFactor;
    CreateDefaultsFile(rs);
  } else {
    bool avg_ok = false;
    bool factor_ok = false;
    const double avg = files.ReadNumber(kDefaultsFile, avg_ok);
    const double factor = files.ReadNumber(kDefaultsFile, factor_ok);
    // Values that cannot size the word table are replaced by their
    // defaults for this run (the file itself is left as the user wrote it):
    // a field that is not a number, an average word length that rounds to
    // less than 1 or beyond 32,767, and a negative packing factor. A packing
    // factor of 0 is kept: it gives an empty table, which the word-table
    // report explains with a "/w:" suggestion.
    const double rounded = std::nearbyint(avg);
    rs.AvgWordLength = avg_ok && rounded >= 1 && rounded <= std::numeric_limits<int16_t>::max()
                           ? static_cast<int16_t>(rounded)
                           : kDefaultAvgWordLength;
    rs.PackingFactor = factor_ok && factor >= 0 && factor <= std::numeric_limits<float>::max()
                           ? static_cast<float>(factor)
                           : kDefaultPackingFactor;
  }
  files.Close(kDefaultsFile);
}

void SizeWordTable(RunState& rs) {
  if (rs.OverrideFlag) {
    rs.WordArrayDim = rs.OverrideDim;
    return;
  }
  const double words = ExpectedWords(rs.PackingFactor, rs.SourceSize, rs.AvgWordLength);
  // The table holds at most 32,767 entries: a larger estimate gets the
  // largest table, and a source with more words than that meets the
  // word-table report, which then advises breaking the file up.
  constexpr double kLargest = std::numeric_limits<int16_t>::max();
  rs.WordArrayDim = static_cast<int16_t>(std::trunc(std::fmin(words, kLargest)));
}

}  // namespace tarnwick
