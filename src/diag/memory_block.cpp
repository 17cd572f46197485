/*
 * Writes the memory diagnostic block in one pass down the screen, with PadTo lining up the
 * columns. ShowMemoryStatistics first takes the memory figures, then reports the failure, and then
 * sets what was read and found beside projections and capacity settings. SourceBytesRead supplies
 * the base of those projections, and Ratio turns a missing divisor into 0. PadTo ends the line
 * when its column is already passed, so a longer label or mask can break a row in two.
 */
#include "diag/memory_block.h"

#include <algorithm>

#include "base/number_text.h"
#include "console/text_layout.h"
#include "diag/fatal_error.h"
#include "diag/memory_figures.h"

namespace tarnwick {
namespace {

constexpr int64_t kBlockBytes = 128;

// a / b, or 0 when there is nothing to divide by (no byte of the source read,
// or an empty source): the figure is then written as 0 in its mask.
double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// The sizes are read from the texts themselves, so the bytes have to be given back before
// ReleaseTexts drops the texts.
void ReleaseWordTexts(RunState& rs) {
  for (size_t slot = 0; slot < rs.Words.size(); ++slot) {
    const std::string_view word = rs.Words.Text(slot);
    if (!word.empty()) rs.Strings.Give(static_cast<int64_t>(word.size()));
  }
  rs.Words.ReleaseTexts();
}

}  // namespace

double SourceBytesRead(RunState& rs) {
  const double size = std::max(static_cast<double>(rs.SourceSize), 0.0);
  if (!rs.files().IsOpen(kSourceFile)) return size;
  const int64_t position = std::max<int64_t>(rs.SourceReadPosition, 0);
  // Integer division cuts the position to whole blocks: 300 gives 300 / 128 * 128 = 256, while 100
  // stays 100.
  const int64_t read = position >= kBlockBytes ? position / kBlockBytes * kBlockBytes : position;
  return std::min(static_cast<double>(read), size);
}

std::string HexFill(int32_t value, int16_t width) {
  // The range is tested on the signed value, because the cast below would turn -1 into FFFFFFFF. A
  // negative width counts as 0 and adds no padding.
  if (value < 0 || value > 0xFFFFF) RaiseFailure(failure::kHexFillTooLarge, place::kHexFillTooLarge);
  return HexDigits(static_cast<uint32_t>(value), static_cast<size_t>(std::max<int16_t>(width, 0)));
}

void ShowMemoryStatistics(RunState& rs) {
  Screen& screen = rs.screen();
  const MemoryFigures memory = TakeMemoryFigures(rs);

  screen.Write("Memory Statistics:");
  screen.EndLine();
  screen.Write("Stack Space:    " + FormatMask(memory.FreeStackSpace, "######,"));
  PadTo(screen, 28);
  screen.Write("Array Space: " + FormatMask(memory.FreeArraySpace, "######,"));
  PadTo(screen, 52);
  screen.Write("String Space: " + FormatMask(memory.FreeStringSpace, "######,"));
  screen.EndLine();
  screen.Write("End of Memory: " + FormatMask(memory.EndOfMemory, "#######,"));
  PadTo(screen, 52);
  // The free string space in paragraphs is at most C000 hexadecimal, so
  // HexFill always has a value it converts.
  screen.Write("String Segment:  " + TextField(HexFill(memory.FreeStringParagraphs, 4), 4));
  screen.EndLine();

  // This has to follow TakeMemoryFigures, which counts a slot as filled by its text: releasing the
  // texts earlier would make the array and string space look larger than they were on entry.
  if (rs.Strings.Free() < StringSpace::kReserve) ReleaseWordTexts(rs);

  screen.EndLine();
  const RunFailure& failure = rs.Failure;
  // Set by either part of the failure report, so that the blank row after it appears only when
  // something was written.
  bool wrote = false;
  if (failure.ErrorNumber > 0) {
    screen.Write("Error #" + NumberAsText(failure.ErrorNumber) + " occurred at PC counter " +
                 NumberAsText(failure.ErrorAddress));
    screen.EndLine();
    screen.Write(ErrorMessageText(failure));
    screen.EndLine();
    wrote = true;
  }
  if (failure.DeviceErrorCode > 0) {
    screen.Write("Error Device: " + failure.DeviceName + ",  Dev #" +
                 NumberAsText(failure.DeviceErrorCode));
    screen.EndLine();
    wrote = true;
  }
  if (wrote) screen.EndLine();

  const double size = rs.SourceSize;
  const double words = rs.WordIndex;  // W
  const double word_bytes = rs.WordBytes;
  // Guards the plain division word_bytes / words further down. Without words, the bytes read and
  // the projections are shown as 0 too.
  const bool any_words = rs.WordIndex > 0;
  const double read = any_words ? SourceBytesRead(rs) : 0.0;  // R

  screen.Write("Source File Size: " + FormatMask(size, "#######,") + " bytes");
  screen.EndLine();
  screen.Write("Read so far:       " + FormatMask(read, "######,") + " bytes");
  PadTo(screen, 52);
  // With 256 of 1,024 bytes read this writes " 25.00". In the other mask the comma follows the
  // decimals, so it is literal text and the result is "  0.00,".
  screen.Write(any_words ? FormatMask(Ratio(read, size) * 100, "###.##") : FormatMask(0, "###.##,"));
  screen.Write(" %");
  screen.EndLine();
  screen.EndLine();

  screen.Write("Words Read:");
  PadTo(screen, 14);
  screen.Write(FormatMask(words, "#####,") + " words");
  PadTo(screen, 35);
  screen.Write("Projected Total: ");
  PadTo(screen, 52);
  // Assumes the rest of the source is as dense in words as the part read: 100 words in 512 of
  // 2,048 bytes project to 4 * 100 = 400.
  screen.Write(FormatMask(any_words ? Ratio(size, read) * words : 0, "#####,") + " words");
  screen.EndLine();
  PadTo(screen, 13);
  screen.Write(FormatMask(word_bytes, "######,") + " bytes");
  PadTo(screen, 51);
  screen.Write(FormatMask(any_words ? Ratio(size, read) * word_bytes : 0, "######,") + " bytes");
  screen.EndLine();

  screen.Write("Word Array Dimension:");
  screen.EndLine();
  PadTo(screen, 5);
  screen.Write("Active:  " + FormatMask(rs.WordArrayDim, "#####,") + " words");
  PadTo(screen, 35);
  screen.Write("Over-ride:");
  PadTo(screen, 52);
  screen.Write(rs.OverrideFlag ? FormatMask(rs.OverrideDim, "#####,") + " words" : " No o/r");
  screen.EndLine();

  screen.Write("Average Word Length:");
  screen.EndLine();
  PadTo(screen, 5);
  screen.Write("Default: " + FormatMask(rs.AvgWordLength, "#####,") + " bytes");
  PadTo(screen, 35);
  screen.Write("Calculated:");
  PadTo(screen, 52);
  screen.Write(FormatMask(any_words ? word_bytes / words : 0, "#####,") + " bytes");
  screen.EndLine();

  screen.Write("Packing Factor:");
  screen.EndLine();
  PadTo(screen, 5);
  screen.Write("Default:  " + FormatMask(rs.PackingFactor, "#.##,"));
  PadTo(screen, 35);
  screen.Write("Calculated:");
  PadTo(screen, 53);
  // Bytes of word text per byte of source read: 150 bytes of words in 1,000 read give 0.15,
  // written as "0.15,".
  screen.Write(FormatMask(any_words ? Ratio(word_bytes, read) : 0, "#.##,"));
  screen.EndLine();
}

}  // namespace tarnwick
