/*
 * Writes the tops of the list file's pages. BuildHeaderLines has to run before a paginated top,
 * which only copies the two lines stored in the run state. StartPage gives PageLineCount a
 * starting value and the parts it calls add their own lines, so the count is complete when it
 * returns. HeadingDone limits the source and list heading to one top.
 */
#include "report/page_headers.h"

#include <string>

#include "base/text.h"
#include "console/text_layout.h"
#include "report/centre_text.h"

namespace tarnwick {
namespace {

// The first number field starts at column 24 with a blank, so its first digit stands here.
constexpr int kColumnTitleColumn = 25;

LineSink& ListFile(RunState& rs) { return rs.files().Sink(kListFile); }

void CountTopLines(RunState& rs, int16_t lines) {
  rs.PageLineCount = static_cast<int16_t>(rs.PageLineCount + lines);
}

}  // namespace

void BuildHeaderLines(RunState& rs) {
  rs.PageTitleLine =
      rs.host.Date() + CentreText(std::string(kPageTitleStart) + UpperCase(rs.SourceBaseName), 51) + "  Page ";
  rs.VersionLine = "ver. " + rs.ProgramVersion + "  " + CentreText(kProgramTitle, 56);
}

void StartPage(RunState& rs, int16_t position, int16_t word_count) {
  LineSink& out = ListFile(rs);
  if (rs.PaginateFlag) {
    out.EndLine();
    out.EndLine();
    // Set before the parts below add to it: a first page comes to 3 + 4 + 2 + 1 = 10.
    rs.PageLineCount = 3;
    WritePageTitle(rs);
    if (!rs.HeadingDone) WriteListHeading(rs);
    if (position < word_count) WriteColumnTitles(rs);
  } else {
    out.EndLine();
    rs.PageLineCount = 2;
    if (!rs.HeadingDone) WriteListHeading(rs);
  }
}

void WritePageTitle(RunState& rs) {
  LineSink& out = ListFile(rs);
  out.Write(rs.PageTitleLine);
  out.Write(FormatMask(rs.PageNumber, "###"));  // page 1000 on: "%" and the number
  out.EndLine();
  out.Write(rs.VersionLine);
  out.EndLine();
  CountTopLines(rs, 4);
}

void WriteListHeading(RunState& rs) {
  LineSink& out = ListFile(rs);
  // A paginated top already has its date and title from WritePageTitle.
  if (!rs.PaginateFlag) {
    out.Write(rs.host.Date() + CentreText(kListTitle, 52) + "  " +
              rs.host.TimeOfDay());
    out.EndLine();
    CountTopLines(rs, 1);
  }
  out.Write(CentreText("Source: " + UpperCase(rs.SourceBaseName) + "      List: " +
                           UpperCase(rs.ListBaseName),
                       72));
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

void EjectPage(RunState& rs) {
  if (rs.PaginateFlag) rs.files().WriteByte(kListFile, kFormFeed);
}

}  // namespace tarnwick
