/*
 * Turns a recorded failure into text and writes it to the screen. ShowFatalError beeps and then
 * writes its rows from top to bottom, taking the message from ErrorMessageText, the file row from
 * FileLine and the memory rows from a single TakeMemoryFigures call. The device and file rows are
 * left out when the failure holds no such data, and the rows below then move up.
 */
#include "diag/fatal_error.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/number_text.h"
#include "base/text.h"
#include "console/text_layout.h"
#include "diag/memory_figures.h"

namespace tarnwick {
namespace {

// The text views a string literal, so it stays valid for the whole run; ErrorMessageText copies it
// into the string it returns.
struct Message {
  int16_t number;
  std::string_view text;
};

// The catalogue, in ascending order of number. The texts are the program's
// own and stand exactly as users have always seen them, spelling included.
constexpr std::array<Message, 50> kCatalogue{{
    {0, ""},
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of data"},
    {5, "Illegal functin call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {15, "String too long"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {24, "Device Timeout"},
    {25, "Device hardware error"},
    {27, "Printer out of paper"},
    {50, "Field overflow"},
    {51, "Internal error"},
    {52, "Bad file number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk is full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files in directory or bad file spec"},
    {68, "Device not available"},
    {69, "Communications buffer overflow"},
    {70, "Disk is write protected"},
    {71, "Disk not ready"},
    {72, "Disk media error"},
    {74, "Rename across disks"},
    {75, "Path / file access error"},
    {76, "Path not found"},
    {201, "Out of stack space"},
    {202, "Out of string temp space"},
    {203, "Mismatched common variables"},
    {204, "Midmatched program options"},
    {205, "Mismatched program revisions"},
    {206, "Invalid program file"},
    {242, "String / array memory corrupt"},
    {243, "CHAIN/RUN from .EXE file only"},
    {258, "Program too big to fit in memory"},
    {900, "Pop/Push Cursor stack value out of range"},
    {901, "HexFill$ conversion value too large"},
}};

// The comparison is strict so that a duplicate number fails as well: the search would only reach
// the first of two equal entries.
constexpr bool StrictlyAscending() {
  for (size_t i = 1; i < kCatalogue.size(); ++i) {
    if (kCatalogue[i - 1].number >= kCatalogue[i].number) return false;
  }
  return true;
}
// An entry added out of order stops the build here, instead of leaving some numbers impossible to
// find at run time.
static_assert(StrictlyAscending(), "the catalogue is searched by halving");

// Hexadecimal digits, upper case, without leading zeros; a value below 0
// (no figure) as 0.
std::string Hex(int32_t value) { return HexDigits(static_cast<uint32_t>(std::max(value, 0))); }

}  // namespace

// The search stops at the first entry not below the number, which may be a higher one: 8 lands on
// 9. The equality test turns that into "Unknown error #", and the end test before it covers
// numbers above 901, where there is no entry to look at. Number 0 is in the catalogue and gives an
// empty text.
std::string ErrorMessageText(const RunFailure& failure) {
  const auto it = std::lower_bound(kCatalogue.begin(), kCatalogue.end(), failure.ErrorNumber,
                                   [](const Message& m, int16_t n) { return m.number < n; });
  if (it != kCatalogue.end() && it->number == failure.ErrorNumber) return std::string(it->text);
  return "Unknown error #" + NumberAsText(failure.ErrorNumber) + " at PC counter " +
         NumberAsText(failure.ErrorAddress);
}

// An empty file name means that no file was involved, and ShowFatalError then writes no row at
// all. FileWritten alone chooses the verb.
std::string FileLine(const RunFailure& failure) {
  if (failure.FileName.empty()) return {};
  return (failure.FileWritten ? "While writing " : "While reading ") + UpperCase(failure.FileName);
}

void ShowFatalError(RunState& rs) {
  Host& host = rs.host;
  Screen& screen = rs.screen();
  const RunFailure& failure = rs.Failure;

  // The beeps come first, on the empty screen.
  host.Beep();
  host.Pause(1);
  host.Beep();
  host.Pause(1);
  host.Beep();

  screen.EndLine();
  screen.Write("Fatal Error Encountered!!");
  screen.EndLine();
  screen.EndLine();
  screen.Write("Error #" + NumberAsText(failure.ErrorNumber) + " at PC counter " +
               NumberAsPrinted(failure.ErrorAddress));
  screen.EndLine();
  screen.Write(ErrorMessageText(failure));
  screen.EndLine();
  if (failure.DeviceErrorCode > 0) {
    screen.Write("Device #" + failure.DeviceName + ", " + NumberAsText(failure.DeviceErrorCode));
    screen.EndLine();
  }
  if (const std::string file = FileLine(failure); !file.empty()) {
    screen.Write(file);
    screen.EndLine();
  }

  // One set of figures serves all the rows below, so they agree with each other.
  const MemoryFigures memory = TakeMemoryFigures(rs);
  screen.Write("End Memory    =" + NumberAsPrinted(memory.EndOfMemory));
  screen.EndLine();
  // The same place is given in two notations. With StringSegment 4096 and StringOffset 256 the row
  // shows 65536, the start of the segment without the offset, and then "Hex: 1000:100".
  screen.Write("String Segment=" + NumberAsPrinted(memory.StringSegmentAddress()));
  // The number has a varying length, so the zone fixes where the second part starts: a row ending
  // in 65536 and its blank leaves the cursor at column 23, and the next zone begins at 29.
  NextZone(screen);
  screen.Write("Hex: " + Hex(memory.StringSegment) + ":" + Hex(memory.StringOffset));
  screen.EndLine();
  screen.Write("String Space  =" + NumberAsPrinted(memory.FreeStringSpace));
  screen.EndLine();
  screen.Write("Array Space   =" + NumberAsPrinted(memory.FreeArraySpace));
  screen.EndLine();
  screen.Write("Stack Space   =" + NumberAsPrinted(memory.FreeStackSpace));
  screen.EndLine();
}

}  // namespace tarnwick
