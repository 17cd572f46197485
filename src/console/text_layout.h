// Number forms and layout rules shared by the screen and the list file.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/line_sink.h"

namespace tarnwick {

// A number turned into text: a blank (or "-") and its digits. 0 gives " 0".
std::string NumberAsText(int64_t value);
// A number as printed: the same with one trailing blank.
std::string NumberAsPrinted(int64_t value);

// A numeric format mask of "#" signs, optionally with "," and ".":
//   "#####,"  6 characters, digits grouped by thousands
//   "###.##"  up to three digits, the point and two decimals, rounded
//   "#.##,"   a comma after the decimals is written as it stands
// The value is right-aligned in the mask's width; a value too wide for it is
// written whole after a "%". Rounding is half away from zero.
std::string FormatMask(double value, std::string_view mask);

// "\  \" style text field: the first `width` characters, padded with blanks.
std::string TextField(std::string_view text, int width);

// Pad to column c: blanks up to column c; nothing when the next character
// already stands there; the line is ended first when column c is passed.
// The one padding rule of the screen and every file. A template, so that
// the list buffer, which pads before every line number, is padded without
// a virtual call (its class is final).
template <std::derived_from<LineSink> Sink>
void PadTo(Sink& sink, int column) {
  int at = sink.Column();
  if (at > column) {
    sink.EndLine();
    at = sink.Column();
  }
  if (at < column) sink.WriteBlanks(static_cast<size_t>(column - at));
}

// Move to the next print zone (zones start at 1, 15, 29, ... every 14
// columns), writing at least one blank. A zone that does not fit in the
// sink's width is not used: a new line is started instead.
void NextZone(LineSink& sink);

}  // namespace tarnwick
