/*
 * Writes page tops straight to the file's sink, so lines still held in a ListBuffer must be handed
 * over first. BuildHeaderLines has to run before the first paginated top, since StartPage writes
 * the two lines it stored. Single-file and whole-program runs share one StartPage and differ in
 * how the page number is formatted. HeadingDone keeps the list heading to the first top.
 */
#include "report/page_headers.h"

#include <string>

#include "base/text.h"
#include "console/text_layout.h"
#include "console/wide_figures.h"
#include "report/centre_text.h"

namespace tarnwick {
namespace {

constexpr int kColumnTitleColumn = 25;

LineSink& ListFile(RunState& rs) { return rs.files().Sink(kListFile); }

void CountTopLines(RunState& rs, int16_t lines) {
  rs.PageLineCount = static_cast<int16_t>(rs.PageLineCount + lines);
}

void WriteListHeading(RunState& rs) {
  LineSink& out = ListFile(rs);
  // A paginated top already carries date and title in PageTitleLine.
  if (!rs.PaginateFlag) {
    out.Write(rs.host.Date() + CentreText(kListTitle, 52) + "  " + rs.host.TimeOfDay());
    out.EndLine();
    CountTopLines(rs, 1);
  }
  out.Write(CentreText("Source: " + UpperCase(rs.SourceBaseName) + "      List: " + UpperCase(rs.ListBaseName), 72));
  out.EndLine();
  out.EndLine();
  CountTopLines(rs, 2);
  rs.HeadingDone = true;
}

void WriteColumnTitles(RunState& rs) {
  LineSink& out = ListFile(rs);
  out.Write("Variable/Label/Proc");
  PadTo(out, kColumnTitleColumn);
  out.Write("Physical Line Number");
  out.EndLine();
  CountTopLines(rs, 1);
}

}  // namespace

void BuildHeaderLines(RunState& rs) {
  rs.PageTitleLine =
      rs.host.Date() + CentreText(std::string(kPageTitleStart) + UpperCase(rs.SourceBaseName), 51) + "  Page ";
  rs.VersionLine = "ver. " + rs.TarnwickVersion + "  " + CentreText(kTarnwickTitle, 56);
}

void StartPage(RunState& rs, std::string_view page_figure, bool column_titles) {
  LineSink& out = ListFile(rs);
  out.EndLine();
  // Set outright, which drops the previous page's count; the helpers called below add to it. A
  // first paginated page with column titles reaches 7 + 2 + 1 = 10, an unpaginated top 2 + 1 + 2 =
  // 5.
  rs.PageLineCount = 2;
  if (rs.PaginateFlag) {
    out.EndLine();
    out.Write(rs.PageTitleLine);
    out.Write(page_figure);
    out.EndLine();
    out.Write(rs.VersionLine);
    out.EndLine();
    rs.PageLineCount = 7;
  }
  if (!rs.HeadingDone) WriteListHeading(rs);
  if (rs.PaginateFlag && column_titles) WriteColumnTitles(rs);
}

void StartPage(RunState& rs, int16_t position, int16_t word_count) {
  // With 10 words, position 9 still gets column titles and position 10 does not.
  StartPage(rs, FormatMask(rs.PageNumber, "###"), position < word_count);
}

void StartProgramPage(RunState& rs, int64_t page, bool column_titles) {
  StartPage(rs, WideMask(static_cast<double>(page), "###"), column_titles);
}

void EjectPage(RunState& rs) {
  if (rs.PaginateFlag) rs.files().WriteByte(kListFile, kFormFeed);
}

}  // namespace tarnwick
