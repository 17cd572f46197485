/*
 * Reports on a whole program after its list is built: a summary page in the list file, and short
 * warnings that fit a given number of rows. The summary runs from the size figures through the
 * file tables to the closing size lines, and adds the reports of use when the program is marked.
 * The warnings fall back to a count when names do not fit, so their row counting has to agree with
 * the lines really written. All of it reads the WholeProgram in RunState; only the page count and
 * page state change.
 */
#include "report/program_summary.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/number_text.h"
#include "base/text.h"
#include "console/glyphs.h"
#include "console/text_layout.h"
#include "console/wide_figures.h"
#include "report/file_summary.h"
#include "report/page_headers.h"
#include "report/program_list.h"
#include "report/summary_lines.h"
#include "report/use_reports.h"
#include "state/expected_words.h"
#include "words/program.h"

namespace tarnwick {
namespace {

constexpr int kTableNumbersColumn = 18;
constexpr std::string_view kFileSizeMask = "######,";

void Line(LineSink& out, const std::string& text) {
  out.Write(text);
  out.EndLine();
}

std::string Count(int64_t n) { return NumberAsText(n); }

size_t CutOffFiles(const WholeProgram& p) {
  return static_cast<size_t>(std::count_if(p.files.begin(), p.files.end(), [](const ProgramFile& f) { return f.cut_off; }));
}

// The screen rows of an include not read: its line, and the line under it
// that says why it could not be opened, when there is one.
size_t RowsOf(const IncludeNotRead& n) { return n.opening_reason.empty() ? 1 : 2; }

// `file` indexes p.files unchecked. No blank is added before the number here, so the spacing is
// whatever NumberAsText gives.
std::string Where(const WholeProgram& p, size_t file, int64_t line) {
  return p.files[file].label + " line" + Count(line);
}

// Each table after the first is written only when it has entries, and brings its own empty line
// before it, so an absent one leaves no gap.
void WriteFileTables(LineSink& out, const RunState& rs, const WholeProgram& p) {
  Line(out, "Files read:");
  out.Write("  Name");
  PadTo(out, kTableNumbersColumn);
  Line(out, "     Lines        Bytes  Path, included from");
  for (size_t i = 0; i < p.files.size(); ++i) {
    const ProgramFile& f = p.files[i];
    out.Write("  " + f.label);
    PadTo(out, kTableNumbersColumn);
    out.Write(WideMask(static_cast<double>(f.lines), "#########,"));
    out.Write(" ");
    out.Write(WideMask(static_cast<double>(f.bytes), "###########,"));
    out.Write("  " + Cp437FromUtf8(f.path));
    // The main file is the first in p.files and has no including line; the others name theirs.
    Line(out, i == 0 ? std::string(", the main file") : ", " + Where(p, f.from_file, f.from_line));
  }
  if (CutOffFiles(p) > 0) {
    out.EndLine();
    Line(out, "Cut off at their size when opened, longer by then:");
    for (const ProgramFile& f : p.files) {
      if (f.cut_off) Line(out, "  " + f.label + ", " + GroupThousands(std::to_string(f.bytes)) + " bytes read");
    }
  }
  if (!p.not_read.empty()) {
    out.EndLine();
    Line(out, "Files not read:");
    for (const IncludeNotRead& n : p.not_read) {
      Line(out, "  \"" + n.written + "\": " + n.reason + ", included at " + Where(p, n.from_file, n.from_line));
      if (!n.opening_reason.empty()) Line(out, "    " + n.opening_reason);
    }
  }
  if (!rs.IncludeDirectoriesMissing.empty()) {
    out.EndLine();
    Line(out, "/i: directories not found:");
    for (const std::string& dir : rs.IncludeDirectoriesMissing) Line(out, "  \"" + dir + "\"");
  }
  if (!p.repeated.empty()) {
    out.EndLine();
    Line(out, "Included again, not read again:");
    for (const IncludeRepeated& r : p.repeated) {
      Line(out, "  " + p.files[r.file].label + ", included at " + Where(p, r.from_file, r.from_line) +
                    (r.cycle ? " (a cycle)" : ""));
    }
  }
}

// The table grows as needed; the planned figure is what /w:n or the
// defaults file would have planned for the whole program.
SizeFigures SizeFiguresOf(const RunState& rs, const WholeProgram& p) {
  // A planned size set by the user is taken as it is; otherwise the estimate is rounded down to
  // whole words. A result that is not finite is reported as 0 below.
  const double planned = rs.OverrideFlag
                             ? rs.OverrideDim
                             : std::floor(ExpectedWords(rs.PackingFactor, static_cast<double>(p.total_bytes), rs.AvgWordLength));
  // The share of the program's bytes that are word bytes, in percent: 2,500 of 10,000 gives 25.0.
  // The test keeps an empty program from dividing by zero.
  const double actual_packing = p.words_found > 0 && p.total_bytes > 0
                                    ? static_cast<double>(p.word_bytes) / static_cast<double>(p.total_bytes) * 100.0
                                    : 0.0;
  return {static_cast<double>(p.word_bytes), std::isfinite(planned) ? planned : 0, static_cast<double>(p.words_found),
          static_cast<double>(ActualAverageWordLength(p.word_bytes, p.words_found)), actual_packing};
}

}  // namespace

// `limit` counts includes, not rows: one with an opening reason takes two lines. Those beyond the
// limit share one closing line, so 5 includes with a limit of 3 give three entries and a count of
// 2.
void WriteNotReadLines(LineSink& out, const RunState& rs, size_t limit) {
  const WholeProgram& p = *rs.Program;
  for (size_t i = 0; i < p.not_read.size() && i < limit; ++i) {
    const IncludeNotRead& n = p.not_read[i];
    Line(out, "Not read: \"" + n.written + "\" " + n.reason + ", " + Where(p, n.from_file, n.from_line));
    if (!n.opening_reason.empty()) Line(out, "          " + n.opening_reason);
  }
  if (p.not_read.size() > limit) {
    Line(out, "Not read: " + Count(static_cast<int64_t>(p.not_read.size() - limit)) +
                  " more, named in the summary report of the list");
  }
}

// Must count exactly what WriteNotReadLines writes for the same limit, the closing count line
// included; WriteNotReadWithin decides by this figure whether everything fits.
size_t NotReadRows(const RunState& rs, size_t limit) {
  const WholeProgram& p = *rs.Program;
  size_t rows = p.not_read.size() > limit ? 1 : 0;
  for (size_t i = 0; i < p.not_read.size() && i < limit; ++i) rows += RowsOf(p.not_read[i]);
  return rows;
}

// Tries the full text first and shortens it only when that needs more than `rows`. The cut-off
// line comes last and is dropped when no row is left for it. When shortening, at least one line is
// written, so the caller needs a row to spare.
void WriteNotReadWithin(LineSink& out, const RunState& rs, size_t limit, size_t rows) {
  const WholeProgram& p = *rs.Program;
  const size_t cut_off_rows = CutOffFiles(p) > 0 ? 1 : 0;
  const size_t needed = NotReadRows(rs, limit);
  if (needed <= rows) {
    WriteNotReadLines(out, rs, limit);
    if (needed + cut_off_rows <= rows) WriteCutOffLine(out, rs);
    return;
  }
  // The first `shown` includes, each with the line under it that some
  // have, and one row for the count of the rest.
  size_t shown = 0;
  // Starts at 1 to reserve the count line. With 4 rows and includes of 2, 1 and 2 rows, `used`
  // goes 1, 3, 4 and the third include is left to the count.
  size_t used = 1;
  while (shown < std::min(limit, p.not_read.size())) {
    const size_t next = RowsOf(p.not_read[shown]);
    if (used + next > rows) break;
    used += next;
    ++shown;
  }
  if (shown > 0) {
    // The loop cannot have taken every include, since all of them need more than `rows`; passing
    // `shown` as the limit therefore always brings the count line, the row reserved above.
    WriteNotReadLines(out, rs, shown);
  } else {
    // With no include named there is nothing for "more" to refer to, so the line gives the full
    // count.
    const auto count = static_cast<int64_t>(p.not_read.size());
    Line(out, "Not read: " + Count(count) + (count == 1 ? " INClude file" : " INClude files") +
                  ", named in the summary report of the list");
  }
  if (used + cut_off_rows <= rows) WriteCutOffLine(out, rs);
}

// Writes one line at most, whatever the number of files, which is what WriteNotReadWithin reserves
// for it.
void WriteCutOffLine(LineSink& out, const RunState& rs) {
  const WholeProgram& p = *rs.Program;
  const size_t cut = CutOffFiles(p);
  if (cut == 0) return;
  if (cut > 1) {
    Line(out, "Cut off:  " + Count(static_cast<int64_t>(cut)) + " files at their size when opened, longer by then");
    return;
  }
  // Exactly one file is cut off here, so the search always finds it.
  const auto f = std::find_if(p.files.begin(), p.files.end(), [](const ProgramFile& file) { return file.cut_off; });
  Line(out, "Cut off:  " + f->label + " at its size when opened, longer by then");
}

// Names every directory or none: 3 missing with 2 rows give a single line with the count. Returns
// the rows used, so the caller can take them off its own.
size_t WriteMissingDirectoryLines(LineSink& out, const RunState& rs, size_t rows) {
  const std::vector<std::string>& missing = rs.IncludeDirectoriesMissing;
  if (missing.empty() || rows == 0) return 0;
  if (missing.size() > rows) {
    Line(out, "Warning: " + Count(static_cast<int64_t>(missing.size())) +
                  " /i: directories not found, named in the summary report of the list");
    return 1;
  }
  for (const std::string& dir : missing) Line(out, "Warning:  /i: directory \"" + dir + "\" not found");
  return missing.size();
}

void WriteProgramFileSummary(RunState& rs) {
  WholeProgram& p = *rs.Program;
  Files& files = rs.files();
  LineSink& out = files.Sink(kListFile);

  // Written directly rather than through EjectPage, which does nothing when the list is not
  // paginated; the summary starts a new page either way. Lines still held for the list must have
  // reached the file before this.
  files.WriteByte(kListFile, kFormFeed);
  ++p.pages;
  StartProgramPage(rs, p.pages, false);
  WriteSummaryPasses(out, rs);
  WriteSizeLines(out, rs, SizeFiguresOf(rs, p), WideMask);
  out.EndLine();
  WriteFileTables(out, rs, p);
  out.EndLine();

  // Relies on p.files holding at least the main file.
  WriteFileSizeLine(out, "Source,    " + UpperCase(rs.SourceBaseName) + ",",
                    WideMask(static_cast<double>(p.files[0].bytes), kFileSizeMask));
  WriteFileSizeLine(out, "Program,  " + Count(static_cast<int64_t>(p.files.size())) + " files,",
                    WideMask(static_cast<double>(p.total_bytes), kFileSizeMask));
  if (!p.marked) {
    WriteListSizeAndClose(rs, WideMask);
    return;
  }
  // The reports of the marks of use, over the words in list order.
  UseReports reports;
  reports.Reserve(p.sorted_words.size());
  std::string upper;
  for (size_t k = 0; k < p.sorted_words.size(); ++k) {
    std::string_view text = p.words.Text(p.sorted_words[k]);
    // From here `text` views `upper`, whose contents the next word replaces.
    if (rs.UpperCaseFlag) {
      upper.assign(text);
      UpperCaseInPlace(upper.data(), upper.size());
      text = upper;
    }
    reports.Begin(text);
    // Word k owns the places from list_start[k] up to, but not including, list_start[k + 1], so
    // list_start needs one element more than there are words. With starts 0, 3, 5, word 1 has
    // places 3 and 4. placed_marks runs parallel to placed.
    for (uint32_t at = p.list_start[k]; at < p.list_start[k + 1]; ++at) {
      reports.Occurrence(p.placed[at].file, p.placed[at].line, p.placed_marks[at]);
    }
  }
  std::vector<std::string> labels;
  // Kept in the order of p.files, so the file numbers given to Occurrence index the labels too.
  for (const ProgramFile& f : p.files) labels.push_back(f.label);
  std::string held;
  reports.Write(held, labels);
  WriteListSizeAndClose(rs, WideMask, held);
}

}  // namespace tarnwick
