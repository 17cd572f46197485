#include "diag/screen_summary.h"

#include <string>

#include "base/text.h"
#include "diag/summary_rows.h"
#include "report/centre_text.h"
#include "report/program_summary.h"
#include "report/summary_lines.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

constexpr size_t kNotReadShownOnScreen = 3;
// The rows the whole summary leaves free between "Tarnwick finished." and
// row 25.
constexpr size_t kFreeSummaryRows = 2;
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

void ShowPassSummary(RunState& rs, SummaryLines lines, std::string_view start, std::string_view end,
                     SummaryLines after) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  lines(rows, rs);
  WriteTimesLine(rows, kPassTimesLabel, start, end);
  if (after != nullptr) after(rows, rs);
  rs.host.Pause(1);
}

// Under /i, the includes that were not read follow: the first few, as the
// summary report of the list names them all; then, where there is room,
// the INClude files cut off at their size when opened.
void ShowCollectionSummary(RunState& rs) {
  ShowPassSummary(
      rs, [](LineSink& out, const RunState& state) { WriteCollectionLines(out, state, state.LineCount); },
      rs.CollectStart, rs.CollectEnd,
      rs.Program ? [](LineSink& out, const RunState& state) {
        // Only the rows left free, so that the title stays on row 1 however
        // many there are; the summary report of the list names them all.
        const size_t warned = WriteMissingDirectoryLines(out, state, kFreeSummaryRows - 1);
        WriteNotReadWithin(out, state, kNotReadShownOnScreen, kFreeSummaryRows - warned);
      }
                 : SummaryLines{});
}

void ShowFilterSummary(RunState& rs) { ShowPassSummary(rs, WriteFilterLines, rs.CompareStart, rs.CompareEnd); }

void ShowSortSummary(RunState& rs) { ShowPassSummary(rs, WriteSortLine, rs.SortStart, rs.SortEnd); }

void ShowClosingSummary(RunState& rs) {
  SummaryRows rows(rs.screen());
  rows.EndLine();
  WritePrintedAndTotals(rows, rs);
  rows.Write("Tarnwick finished.");
  // Blank the status row and put the cursor back behind the full stop.
  PushCursor(rs);
  ClearRow(rs, kStatusRow, rs.FgColor, rs.BgColor);
  PopCursor(rs);
  rs.host.Present();
}

}  // namespace tarnwick
