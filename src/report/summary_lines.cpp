#include "report/summary_lines.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "console/text_layout.h"
#include "report/durations.h"
#include "words/program.h"

namespace tarnwick {
namespace {

constexpr int kScreenOptionColumn = 30;
constexpr int kPaginateOptionColumn = 49;

void WriteLine(LineSink& out, std::string_view text) {
  out.Write(text);
  out.EndLine();
}

// The counts of the passes as the run kept them: 16-bit ones in the run of
// one file, 64-bit ones for a whole program (/i), whose main file's name is
// followed by how many INClude files were read with it (" +4 INClude
// files"; nothing for a program of one file).
struct PassCounts {
  int64_t lines_read;
  int64_t words_found;
  int64_t non_reserved;
  int64_t sorted;
  int64_t printed;
  std::string included;
};

PassCounts CountsOf(const RunState& rs, int16_t lines_read) {
  if (!rs.Program) return {lines_read, rs.WordsFound, rs.NonReservedCount, rs.SortedCount, rs.UniqueWordsPrinted, {}};
  const WholeProgram& p = *rs.Program;
  const size_t included = p.files.size() - 1;
  std::string files;
  if (included > 0) {
    files = " +" + NumberAsText(static_cast<int64_t>(included)) + (included == 1 ? " INClude file" : " INClude files");
  }
  return {p.lines_read, p.words_found, p.non_reserved, p.sorted, p.entries_printed, std::move(files)};
}

// "<head>source file NAME +4 INClude files". Under /i a line that would
// pass the width of its sink (the screen's 80 columns; a file's lines are
// never that long) loses "source file " and then as much of the name's
// start as it must, marked by "...", so that the count of INClude files
// always shows. Every other line is written whole, and the sink cuts it.
std::string CountedFromSource(const std::string& head, const std::string& name, const std::string& included,
                              int width) {
  std::string line = head + "source file " + name + included;
  const auto room = static_cast<size_t>(width);
  if (included.empty() || line.size() <= room) return line;
  line = head + name + included;
  if (line.size() <= room) return line;
  constexpr std::string_view kCut = "...";
  const size_t fixed = head.size() + kCut.size() + included.size();
  const size_t kept = room > fixed ? std::min(room - fixed, name.size()) : 0;
  return head + std::string(kCut) + name.substr(name.size() - kept) + included;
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
  out.Write(NumberAsText(rs.LeftMargin));
  PadTo(out, kScreenOptionColumn);
  out.Write("ArrayDim:");
  out.Write(rs.OverrideFlag ? NumberAsText(rs.OverrideDim) : std::string(" No o/r"));
  // Only a run in the Windows compilers' dialect says so, below
  // "Paginate:", so that every other run's lines stay as they were.
  if (rs.DialectFlag) {
    PadTo(out, kPaginateOptionColumn);
    out.Write("Dialect:   Windows");
  }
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
  const PassCounts counts = CountsOf(rs, lines_read);
  WriteLine(out, CountedFromSource("Read:     " + NumberAsText(counts.lines_read) + " lines from ",
                                    UpperCase(rs.SourceBaseName), counts.included, out.Width()));
  WriteLine(out, "Found:    " + NumberAsText(counts.words_found) + " non-comment words.");
}

void WriteFilterLines(LineSink& out, const RunState& rs) {
  const PassCounts counts = CountsOf(rs, 0);
  WriteLine(out, CountedFromSource("Compared: " + NumberAsText(counts.words_found) + " non-comment words from ",
                                    UpperCase(rs.SourceBaseName), counts.included, out.Width()));
  WriteLine(out, "Found:    " + NumberAsText(counts.non_reserved) +
                     " non-reserved words (variables, labels, procedures)");
}

void WriteSortLine(LineSink& out, const RunState& rs) {
  WriteLine(out, "Sorted:   " + NumberAsText(CountsOf(rs, 0).sorted) +
                     " non-reserved words (variables, labels, procedures)");
}

void WritePrintedAndTotals(LineSink& out, const RunState& rs) {
  WriteLine(out, "Printed:  " + NumberAsText(CountsOf(rs, 0).printed) + " unique, non-reserved words to " +
                     UpperCase(rs.ListBaseName));
  WriteTimesLine(out, kPassTimesLabel, rs.ListStart, rs.ListEnd);
  out.EndLine();
  // The totals run from the start of the collection pass to the end of the
  // list, the pauses of the summary and of the screen list included.
  WriteTimesLine(out, kTotalsLabel, rs.CollectStart, rs.ListEnd);
  out.EndLine();
}

}  // namespace tarnwick
