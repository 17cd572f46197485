/*
 * Words the summary lines of a single-file run. Each writer takes its figures from the run state,
 * apart from the line count and the times, which the caller passes in, and ends the lines it
 * writes. The writers keep no state of their own, so the caller decides which passes are reported
 * and in what order.
 */
#include "report/summary_lines.h"

#include <string>

#include "base/text.h"
#include "console/text_layout.h"
#include "report/durations.h"

namespace tarnwick {
namespace {

constexpr int kScreenOptionColumn = 30;
constexpr int kPaginateOptionColumn = 49;

void WriteLine(LineSink& out, std::string_view text) {
  out.Write(text);
  out.EndLine();
}

}  // namespace

std::string_view YesNo(bool flag) { return flag ? "Yes" : "No"; }

void WriteOptionLines(LineSink& out, const RunState& rs) {
  out.Write("Options: Upper-case:  ");
  out.Write(YesNo(rs.UpperCaseFlag));
  PadTo(out, kScreenOptionColumn);
  out.Write("Screen:   ");
  out.Write(YesNo(rs.ScreenFlag));
  PadTo(out, kPaginateOptionColumn);
  out.Write("Paginate:  ");
  out.Write(YesNo(rs.PaginateFlag));
  out.EndLine();

  out.Write("         Left Margin:");
  // The number brings its own leading blank, so the label ends at the colon; " No o/r" below
  // starts with a blank to match.
  out.Write(NumberAsText(rs.LeftMargin));
  PadTo(out, kScreenOptionColumn);
  out.Write("ArrayDim:");
  out.Write(rs.OverrideFlag ? NumberAsText(rs.OverrideDim) : std::string(" No o/r"));
  out.EndLine();
}

void WriteTimesLine(LineSink& out, std::string_view label, std::string_view start,
                    std::string_view end) {
  out.Write(label);
  out.Write(start);
  NextZone(out);
  out.Write("End: ");
  out.Write(end);
  NextZone(out);
  out.Write(" Elapsed: ");
  // Worked out from the same two texts that are printed, so the elapsed time belongs to the times
  // shown beside it.
  out.Write(FormatDuration(ElapsedSeconds(start, end)));
  out.EndLine();
}

void WriteCollectionLines(LineSink& out, const RunState& rs, int16_t lines_read) {
  WriteLine(out, "Read:     " + NumberAsText(lines_read) + " lines from source file " +
                     UpperCase(rs.SourceBaseName));
  WriteLine(out, "Found:    " + NumberAsText(rs.WordsFound) + " non-comment words.");
}

void WriteFilterLines(LineSink& out, const RunState& rs) {
  // The filter pass has no count of its own for the words compared: this is the WordsFound that
  // WriteCollectionLines reports as found.
  WriteLine(out, "Compared: " + NumberAsText(rs.WordsFound) +
                     " non-comment words from source file " + UpperCase(rs.SourceBaseName));
  WriteLine(out, "Found:    " + NumberAsText(rs.NonReservedCount) +
                     " non-reserved words (variables, labels, procedures)");
}

void WriteSortLine(LineSink& out, const RunState& rs) {
  WriteLine(out, "Sorted:   " + NumberAsText(rs.SortedCount) +
                     " non-reserved words (variables, labels, procedures)");
}

void WritePrintedLine(LineSink& out, const RunState& rs) {
  WriteLine(out, "Printed:  " + NumberAsText(rs.UniqueWordsPrinted) +
                     " unique, non-reserved words to " + UpperCase(rs.ListBaseName));
}

}  // namespace tarnwick
