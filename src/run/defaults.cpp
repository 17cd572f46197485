#include "run/defaults.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "run/open_files.h"
#include "state/file_names.h"

namespace tarnwick {
namespace {

// The file is written whole or not at all (under a temporary name, then
// renamed): a creation that fails part-way (a full disk, a file-size limit)
// leaves no defaults file behind, so the next run creates it again instead
// of meeting an empty one.
//
// A defaults file that cannot be made at all (a read-only directory, say)
// ends the run with the "not found" report, as a list file that cannot be
// made does, with the reason under it.
void CreateDefaultsFile(RunState& rs) {
  Files& files = rs.files();
  if (!files.OpenOutputWhole(kDefaultsFile, kDefaultsFileName)) {
    ShowNotFound(rs, kDefaultsFileName, NotOpenedReason(files.WhyNotOpened()));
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

bool NumberReader::Next(int& c) {
  if (pos_ == buffer_.size()) {
    buffer_.resize(512);
    pos_ = 0;
    buffer_.resize(files_.Read(number_, buffer_.data(), buffer_.size()));
    if (buffer_.empty()) return false;
  }
  c = static_cast<unsigned char>(buffer_[pos_++]);
  return true;
}

void NumberReader::Unread() {
  if (pos_ > 0) --pos_;
}

double NumberReader::ReadNumber(bool& ok) {
  int c = 0;
  size_t looked_at = 0;
  do {
    if (!Next(c) || c == 26) RaiseFailure(failure::kInputPastEnd, place::kNumberPastEnd);
    if (++looked_at >= kScanLimit) {
      ok = false;  // no number within reach
      return 0.0;
    }
  } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
  std::string field;
  bool too_long = false;
  do {
    if (field.size() < kLongestNumber) {
      field += static_cast<char>(c);
    } else {
      too_long = true;  // the rest of the field is passed over, not kept
    }
  } while (++looked_at < kScanLimit && Next(c) && c != ',' && c != ' ' && c != '\r' && c != '\n' && c != 26);
  const bool cut_short = looked_at >= kScanLimit;
  if (c == ' ') {
    // Blanks after a number, and one comma after them, end it together.
    bool more = false;
    while (++looked_at < kScanLimit && (more = Next(c)) && c == ' ') {
    }
    if (more && c != ',') Unread();
  } else if (c == '\r' && Next(c) && c != '\n') {
    Unread();  // CR LF is one line end
  }

  // The whole field must be a decimal number: digits with an optional sign,
  // point and exponent ("5", ".7", "1e3"). Anything else is not a number.
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  ok = !too_long && !cut_short && end == field.c_str() + field.size() && std::isfinite(value) &&
       field.find_first_of("xXpPnNiI") == std::string::npos;
  return ok ? value : 0.0;
}

void ReadDefaults(RunState& rs) {
  Files& files = rs.files();
  rs.DefaultsMissing = !files.OpenRegularInput(kDefaultsFile, kDefaultsFileName);
  if (rs.DefaultsMissing) {
    // A defaults file that is there but is not a file on disk is taken as
    // missing, and left where it is: a FIFO would wait for a writer that
    // never comes, and a directory or a device is nothing to replace.
    const OpenFailure why = files.WhyNotOpened();
    rs.DefaultsMissing = false;
    rs.AvgWordLength = kDefaultAvgWordLength;
    rs.PackingFactor = kDefaultPackingFactor;
    if (why != OpenFailure::kNotRegular && why != OpenFailure::kDirectory) CreateDefaultsFile(rs);
  } else {
    bool avg_ok = false;
    bool factor_ok = false;
    double avg = 0;
    double factor = 0;
    // Running out of numbers (an empty file, or one with a single number)
    // is failure 62, whose report names the file.
    NumberReader numbers(files, kDefaultsFile);
    try {
      avg = numbers.ReadNumber(avg_ok);
      factor = numbers.ReadNumber(factor_ok);
    } catch (RunFailure& failure) {
      if (failure.FileName.empty()) failure.FileName = kDefaultsFileName;
      throw;
    }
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
