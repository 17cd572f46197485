/*
 * Shows the stages of a whole-program run on screen by handing line writers and recorded start and
 * end times to the shared summary routines, which do the layout.
 */
#include "diag/program_screen.h"

#include "diag/screen_summary.h"
#include "report/program_summary.h"

namespace tarnwick {

void ShowProgramCollectionSummary(RunState& rs) {
  ShowPassSummary(rs, WriteProgramCollectionLines, rs.CollectStart, rs.CollectEnd,
                  [](LineSink& out, const RunState& state) {
                    // This runs after the times line and before the pause, so directory warnings
                    // precede the capped list of unread includes.
                    WriteMissingDirectoryLines(out, state);
                    WriteNotReadLines(out, state, kNotReadShownOnScreen);
                  });
}

void ShowProgramFilterSummary(RunState& rs) {
  ShowPassSummary(rs, WriteProgramFilterLines, rs.CompareStart, rs.CompareEnd);
}

void ShowProgramSortSummary(RunState& rs) { ShowPassSummary(rs, WriteProgramSortLine, rs.SortStart, rs.SortEnd); }

void ShowProgramClosingSummary(RunState& rs) { ShowClosingRows(rs, WriteProgramPrintedLine); }

}  // namespace tarnwick
