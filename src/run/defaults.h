#pragma once

#include <cstddef>
#include <vector>

#include "state/expected_words.h"
#include "state/run_state.h"

namespace tarnwick {

// The defaults file, in the current directory.
inline constexpr const char* kDefaultsFileName = "tarnwick.def";

// The standard tuning values: the defaults file is created with them, and
// each stands in for a value of the file that cannot be used.
inline constexpr int16_t kDefaultAvgWordLength = 5;
inline constexpr float kDefaultPackingFactor = 0.7f;


// Reads the two tuning values from the defaults file, or creates it with
// the standard ones when it is missing. A defaults file that is not a
// regular file (a FIFO, a device, a directory) is neither read nor
// replaced: the standard values are used, and nothing waits for it.
void ReadDefaults(RunState& rs);
void SizeWordTable(RunState& rs);

// The numbers at the start of an open input file, as the defaults file
// holds them, read from the bytes the file layer hands over.
class NumberReader {
 public:
  NumberReader(Files& files, int number) : files_(files), number_(number) {}

  // Reads a number: blanks, tabs and line ends before it are skipped; it
  // ends at a comma, a blank or a line end (blanks after it and one comma
  // after them end it together). Sets `ok` false when the field is not a
  // number. Failure 62 when the file ends (or byte 26 comes) first. A field
  // longer than any number can be (kLongestNumber bytes) is not a number,
  // and no more than kScanLimit bytes are looked at for one number: a huge
  // file, or a device with no separator, is never read into memory or to
  // its end.
  double ReadNumber(bool& ok);
  static constexpr size_t kLongestNumber = 64;
  static constexpr size_t kScanLimit = 1 << 16;

 private:
  // The next byte in `c`; false at the end of the file.
  bool Next(int& c);
  // Gives back the byte Next returned last.
  void Unread();

  Files& files_;
  int number_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
};

}  // namespace tarnwick
