#include "run/run_sequence.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <stdexcept>

#include "console/final_screen.h"
#include "diag/screen_summary.h"
#include "report/file_summary.h"
#include "report/list_writer.h"
#include "report/program_list.h"
#include "report/program_summary.h"
#include "run/command_line.h"
#include "run/defaults.h"
#include "run/error_handler.h"
#include "run/open_files.h"
#include "run/start_up.h"
#include "words/collect.h"
#include "words/program.h"
#include "words/program_collect.h"
#include "words/program_sort.h"
#include "words/reserved_words.h"
#include "words/sort.h"

namespace tarnwick {
namespace {

using Step = void (*)(RunState&);

// When memory runs out while a whole program's tables grow, nothing
// half-written is left: the tables are given back for the report, and the
// list file is emptied again, as the start of the run left it.
template <Step step>
void TablesMayGrow(RunState& rs) {
  try {
    step(rs);
  } catch (const std::bad_alloc&) {
    rs.Program.reset();
    Files& files = rs.files();
    files.CloseAllQuietly();
    try {
      if (files.OpenOutput(kListFile, rs.ListFileName)) files.Close(kListFile);
    } catch (...) {
      files.CloseAllQuietly();
    }
    RaiseFailure(failure::kOutOfMemory, place::kHostFailure);
  }
}

void EndSingleFileRun(RunState& rs) { EndRun(rs, kExitNormal); }

void EndWholeProgramRun(RunState& rs) {
  EndRun(rs, rs.Program->not_read.empty() ? kExitNormal : kExitIncludesNotRead);
}

// The steps after the command line, of the run of one file and of a whole
// program (/i). The defaults file is read (or created) in both; for a
// whole program it plans no capacity, every table grows as it needs. The
// summaries serve both runs, each with the counts it kept.
constexpr Step kSingleFileSteps[] = {
    OpenFiles,
    MakeBaseNames,
    ReadDefaults,
    SizeWordTable,
    ShowSummaryHeading,
    CollectWords,
    ShowCollectionSummary,
    FilterReservedWords,
    ShowFilterSummary,
    SortWords,
    ShowSortSummary,
    WriteList,
    WriteFileSummary,
    ShowClosingSummary,
    EndSingleFileRun,
};
constexpr Step kWholeProgramSteps[] = {
    OpenFiles,
    MakeBaseNames,
    ReadDefaults,
    SizeWordTable,
    ShowSummaryHeading,
    TablesMayGrow<CollectProgram>,
    TablesMayGrow<ShowCollectionSummary>,
    TablesMayGrow<FilterProgramWords>,
    TablesMayGrow<ShowFilterSummary>,
    TablesMayGrow<SortProgramWords>,
    TablesMayGrow<ShowSortSummary>,
    TablesMayGrow<WriteProgramList>,
    TablesMayGrow<WriteProgramFileSummary>,
    ShowClosingSummary,
    EndWholeProgramRun,
};

// The last step of either table ends the run.
void RunSteps(RunState& rs) {
  ShowBanner(rs);
  ParseCommandLine(rs);
  const std::span<const Step> steps = rs.IncludeFlag ? std::span<const Step>(kWholeProgramSteps) : kSingleFileSteps;
  for (const Step step : steps) step(rs);
}

}  // namespace

void RunTarnwick(Host& host, const std::vector<std::string>& arguments) {
  RunState rs(host);
  const char stack_mark = 0;
  rs.StackBase = reinterpret_cast<std::uintptr_t>(&stack_mark);
  rs.CommandWords = arguments;
  rs.CommandText = JoinCommandText(arguments);

  StartUp(rs);
  // From here on every failure goes to the one handler. Host failures are
  // mapped onto the numbered ones: memory for texts running out is string
  // space running out; anything else unforeseen is an internal error.
  try {
    RunSteps(rs);
  } catch (const RunFailure& failure) {
    rs.Failure = failure;
  } catch (const std::bad_alloc&) {
    rs.Failure = RunFailure{failure::kOutOfStringSpace, place::kHostFailure, 0, {}};
  } catch (const std::length_error&) {
    rs.Failure = RunFailure{failure::kOutOfStringSpace, place::kHostFailure, 0, {}};
  } catch (const std::exception&) {
    rs.Failure = RunFailure{failure::kInternalError, place::kHostFailure, 0, {}};
  }
  GeneralErrorHandler(rs);
}

int RunProgram(const std::vector<std::string>& arguments, const std::function<std::unique_ptr<Host>()>& make_host) {
  if (AsksForVersion(JoinCommandText(arguments))) {
    // Before any host is made: the terminal is not touched, no screen is
    // drawn and no file is made; the line is all there is.
    std::printf("%s\n", VersionLine().c_str());
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitNormal;
    std::fputs(OutputFailureText(std::strerror(errno)).c_str(), stderr);
    return kExitFailure;
  }
  std::unique_ptr<Host> host = make_host();
  RunTarnwick(*host, arguments);
}

}  // namespace tarnwick
