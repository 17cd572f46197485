#include "diag/program_screen.h"

#include "diag/screen_summary.h"
#include "report/program_summary.h"
#include "words/program.h"

namespace tarnwick {

void ShowProgramCollectionSummary(RunState& rs) {
  ShowPassSummary(rs, WriteProgramCollectionLines, rs.CollectStart, rs.CollectEnd, [](LineSink& out, const RunState& state) {
    WriteNotReadLines(out, state, kNotReadShownOnScreen);
    // The summary leaves two rows free above row 25: the line for the
    // files cut off is shown when one is left for it, and otherwise only
    // in the summary report of the list.
    if (state.Program->not_read.size() < kFreeSummaryRows) WriteCutOffLine(out, state);
  });
}

void ShowProgramFilterSummary(RunState& rs) {
  ShowPassSummary(rs, WriteProgramFilterLines, rs.CompareStart, rs.CompareEnd);
}

void ShowProgramSortSummary(RunState& rs) { ShowPassSummary(rs, WriteProgramSortLine, rs.SortStart, rs.SortEnd); }

void ShowProgramClosingSummary(RunState& rs) { ShowClosingRows(rs, WriteProgramPrintedLine); }

}  // namespace tarnwick
