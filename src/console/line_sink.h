// Anything text is written to line by line: the screen and the list file.
// The layout rules (padding to a column, print zones) work on this, so the
// screen and the files follow exactly the same rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  // Column (from 1) at which the next character will stand.
  virtual int Column() const = 0;
  // Columns of a line before it wraps; print zones that do not fit in it are
  // not used (a line of the screen has five zones, a file line more).
  virtual int Width() const = 0;
  // `count` blanks, as Write would write them; a sink that holds its text
  // may copy them from a block instead of building a text of blanks.
  virtual void WriteBlanks(size_t count) { Write(std::string(count, ' ')); }
};

}  // namespace tarnwick
