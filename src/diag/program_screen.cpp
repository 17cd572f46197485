#include "diag/program_screen.h"

#include "diag/summary_rows.h"
#include "report/program_summary.h"
#include "report/summary_lines.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {


}  // namespace

void ShowProgramCollectionSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WriteProgramCollectionLines(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, rs.CollectStart, rs.CollectEnd);
  WriteNotReadLines(rows, rs, kNotReadShownOnScreen);
  rs.host.Pause(1);
}

void ShowProgramFilterSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WriteProgramFilterLines(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, rs.CompareStart, rs.CompareEnd);
  rs.host.Pause(1);
}

void ShowProgramSortSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WriteProgramSortLine(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, rs.SortStart, rs.SortEnd);
  rs.host.Pause(1);
}

void ShowProgramClosingSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WriteProgramPrintedLine(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, rs.ListStart, rs.ListEnd);
  rows.EndLine();
  WriteTimesLine(rows, kTotalsLabel, rs.CollectStart, rs.ListEnd);
  rows.EndLine();
  rows.Write("Tarnwick finished.");
  PushCursor(rs);
  ClearRow(rs, kStatusRow, rs.FgColor, rs.BgColor);
  PopCursor(rs);
  rs.host.Present();
}

}  // namespace tarnwick
