#include "report/program_summary.h"

#include <cmath>
#include <string>

#include "base/text.h"
#include "console/text_layout.h"
#include "console/wide_figures.h"
#include "report/file_summary.h"
#include "report/page_headers.h"
#include "report/program_list.h"
#include "report/summary_lines.h"
#include "words/program.h"

namespace tarnwick {
namespace {

constexpr int kRightHalfColumn = 38;
constexpr int kFileSizeLabelColumn = 26;
constexpr int kFileSizeColumn = 37;
constexpr int kTableNumbersColumn = 18;
constexpr std::string_view kFileSizeMask = "######,";

void Line(LineSink& out, const std::string& text) {
  out.Write(text);
  out.EndLine();
}

std::string Count(int64_t n) { return NumberAsText(n); }

// " + 4 INClude files" after the main file's name; nothing for a program
// of one file.
std::string IncludedFiles(const WholeProgram& p) {
  const size_t included = p.files.size() - 1;
  if (included == 0) return {};
  return " +" + Count(static_cast<int64_t>(included)) + (included == 1 ? " INClude file" : " INClude files");
}

std::string Where(const WholeProgram& p, size_t file, int64_t line) {
  return p.files[file].label + " line" + Count(line);
}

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
    out.Write("  " + f.path);
    Line(out, i == 0 ? std::string(", the main file") : ", " + Where(p, f.from_file, f.from_line));
  }
  if (!p.not_read.empty()) {
    out.EndLine();
    Line(out, "Files not read:");
    for (const IncludeNotRead& n : p.not_read) {
      Line(out, "  \"" + n.written + "\": " + n.reason + ", included at " + Where(p, n.from_file, n.from_line));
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

void WriteSizeLines(LineSink& out, const RunState& rs, const WholeProgram& p) {
  Line(out, "Word Array Size: " + WideMask(static_cast<double>(p.word_bytes), "######,") + " bytes");
  // The table grows as needed; the planned figure is what /w:n or the
  // defaults file would have planned for the whole program.
  const double planned = rs.OverrideFlag ? rs.OverrideDim
                                         : std::floor(static_cast<double>(rs.PackingFactor) *
                                                      static_cast<double>(p.total_bytes) / rs.AvgWordLength);
  out.Write("Default Word Array Dim.: " + WideMask(std::isfinite(planned) ? planned : 0, "#####,") + " wds");
  PadTo(out, kRightHalfColumn);
  Line(out, "Actual Word Array Dim.: " + WideMask(static_cast<double>(p.words_found), "#####,") + " wds");

  out.Write("Default Avg.Word Length:     " + WideMask(rs.AvgWordLength, "##") + " byt");
  PadTo(out, kRightHalfColumn);
  Line(out, "Actual Avg.Word Length:     " +
                WideMask(static_cast<double>(ActualAverageWordLength(p.word_bytes, p.words_found)), "##") + " byt");

  const double actual_packing = p.words_found > 0 && p.total_bytes > 0
                                    ? static_cast<double>(p.word_bytes) / static_cast<double>(p.total_bytes) * 100.0
                                    : 0.0;
  out.Write("Default Packing Factor:  " + WideMask(100.0f * rs.PackingFactor, "###.##") + " %");
  PadTo(out, kRightHalfColumn);
  Line(out, "Actual Packing Factor:  " + WideMask(actual_packing, "###.##") + " %");
}

void FileSizeLine(LineSink& out, const std::string& head, const std::string& figure) {
  out.Write(head);
  PadTo(out, kFileSizeLabelColumn);
  out.Write("File size:");
  PadTo(out, kFileSizeColumn);
  Line(out, figure + " bytes");
}

}  // namespace

void WriteProgramCollectionLines(LineSink& out, const RunState& rs) {
  const WholeProgram& p = *rs.Program;
  Line(out, "Read:     " + Count(p.lines_read) + " lines from source file " + UpperCase(rs.SourceBaseName) +
                IncludedFiles(p));
  Line(out, "Found:    " + Count(p.words_found) + " non-comment words.");
}

void WriteProgramFilterLines(LineSink& out, const RunState& rs) {
  const WholeProgram& p = *rs.Program;
  Line(out, "Compared: " + Count(p.words_found) + " non-comment words from source file " +
                UpperCase(rs.SourceBaseName) + IncludedFiles(p));
  Line(out, "Found:    " + Count(p.non_reserved) + " non-reserved words (variables, labels, procedures)");
}

void WriteProgramSortLine(LineSink& out, const RunState& rs) {
  Line(out, "Sorted:   " + Count(rs.Program->sorted) + " non-reserved words (variables, labels, procedures)");
}

void WriteProgramPrintedLine(LineSink& out, const RunState& rs) {
  Line(out, "Printed:  " + Count(rs.Program->entries_printed) + " unique, non-reserved words to " +
                UpperCase(rs.ListBaseName));
}

void WriteNotReadLines(LineSink& out, const RunState& rs, size_t limit) {
  const WholeProgram& p = *rs.Program;
  for (size_t i = 0; i < p.not_read.size() && i < limit; ++i) {
    const IncludeNotRead& n = p.not_read[i];
    Line(out, "Not read: \"" + n.written + "\" " + n.reason + ", " + Where(p, n.from_file, n.from_line));
  }
  if (p.not_read.size() > limit) {
    Line(out, "Not read: " + Count(static_cast<int64_t>(p.not_read.size() - limit)) +
                  " more, named in the summary report of the list");
  }
}

void WriteMissingDirectoryLines(LineSink& out, const RunState& rs) {
  for (const std::string& dir : rs.IncludeDirectoriesMissing) {
    Line(out, "Warning:  /i: directory \"" + dir + "\" not found");
  }
}

void WriteProgramFileSummary(RunState& rs) {
  WholeProgram& p = *rs.Program;
  Files& files = rs.files();
  LineSink& out = files.Sink(kListFile);

  files.WriteByte(kListFile, kFormFeed);
  ++p.pages;
  StartProgramPage(rs, p.pages, false);
  WriteSummaryPasses(out, rs,
                     {WriteProgramCollectionLines, WriteProgramFilterLines, WriteProgramSortLine, WriteProgramPrintedLine});
  WriteSizeLines(out, rs, p);
  out.EndLine();
  WriteFileTables(out, rs, p);
  out.EndLine();

  FileSizeLine(out, "Source,    " + UpperCase(rs.SourceBaseName) + ",",
               WideMask(static_cast<double>(p.files[0].bytes), kFileSizeMask));
  FileSizeLine(out, "Program,  " + Count(static_cast<int64_t>(p.files.size())) + " files,",
               WideMask(static_cast<double>(p.total_bytes), kFileSizeMask));
  WriteListSizeAndClose(rs, WideMask);
}

}  // namespace tarnwick
