#include "diag/screen_summary.h"

#include <string>

#include "base/text.h"
#include "diag/summary_rows.h"
#include "report/centre_text.h"
#include "report/summary_lines.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

constexpr int16_t kTitleRow = 1;
constexpr int16_t kTitleWidth = 72;

}  // namespace

void ShowSummaryHeading(RunState& rs) {
  Screen& screen = rs.screen();
  screen.Color(rs.FgColor, rs.BgColor);
  screen.Clear();
  ClearRow(rs, kTitleRow, rs.BgColor, rs.FgColor);
  rs.RunTitle = "Tarnwick Cross-Reference List for " + UpperCase(rs.SourceBaseName);
  screen.Locate(kTitleRow, 1);
  SummaryRows rows(screen);
  rows.Write(CentreText(rs.RunTitle, kTitleWidth));
  rows.EndLine();
  screen.Color(rs.FgColor, rs.BgColor);
  rows.EndLine();
  WriteOptionLines(rows, rs);
  rs.host.Present();
}

void ShowCollectionSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WriteCollectionLines(rows, rs, rs.LineCount);
  WriteTimesLine(rows, kPassTimesLabel, rs.CollectStart, rs.CollectEnd);
  rs.host.Pause(1);
}

void ShowFilterSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WriteFilterLines(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, rs.CompareStart, rs.CompareEnd);
  rs.host.Pause(1);
}

void ShowSortSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WriteSortLine(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, rs.SortStart, rs.SortEnd);
  rs.host.Pause(1);
}

void ShowClosingSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WritePrintedLine(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, rs.ListStart, rs.ListEnd);
  rows.EndLine();
  // The totals run from the start of the collection pass to the end of the
  // list, the pauses of the summary and of the screen list included.
  WriteTimesLine(rows, kTotalsLabel, rs.CollectStart, rs.ListEnd);
  rows.EndLine();
  rows.Write("Tarnwick finished.");
  // Blank the status row and put the cursor back behind the full stop.
  PushCursor(rs);
  ClearRow(rs, kStatusRow, rs.FgColor, rs.BgColor);
  PopCursor(rs);
  rs.host.Present();
}

}  // namespace tarnwick
