#include "run/whole_run.h"

#include <new>

#include "diag/program_screen.h"
#include "diag/screen_summary.h"
#include "report/program_list.h"
#include "report/program_summary.h"
#include "run/defaults.h"
#include "run/include_switch.h"
#include "run/open_files.h"
#include "run/start_up.h"
#include "words/program.h"
#include "words/program_collect.h"
#include "words/program_sort.h"

namespace tarnwick {
namespace {

// When memory runs out, nothing half-written is left: a list being
// written whole never takes its name, so the old list stays as it was (one
// written in place, where no temporary file could be made, is emptied).
void DiscardList(RunState& rs) { rs.files().CloseAllQuietly(); }

}  // namespace

void RunWholeProgram(RunState& rs) {
  FindIncludeDirectories(rs);
  OpenFiles(rs);
  MakeBaseNames(rs);
  // The defaults file is read (or created) as ever; it plans no capacity
  // here, every table grows as it needs.
  ReadDefaults(rs);
  SizeWordTable(rs);
  ShowSummaryHeading(rs);
  try {
    CollectProgram(rs);
    ShowProgramCollectionSummary(rs);
    FilterProgramWords(rs);
    ShowProgramFilterSummary(rs);
    SortProgramWords(rs);
    ShowProgramSortSummary(rs);
    WriteProgramList(rs);
    WriteProgramFileSummary(rs);
  } catch (const std::bad_alloc&) {
    rs.Program.reset();  // gives the memory back for the report
    DiscardList(rs);
    RaiseFailure(failure::kOutOfMemory, place::kHostFailure);
  }
  ShowProgramClosingSummary(rs);
  EndRun(rs, rs.Program->not_read.empty() ? kExitNormal : kExitIncludesNotRead);
}

}  // namespace tarnwick
