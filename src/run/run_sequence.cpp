#include "run/run_sequence.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "run/include_switch.h"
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
// half-written is left: the tables are given back for the report, and a
// list being written whole never takes its name, so the old list stays as
// it was (one written in place, where no temporary file could be made, is
// emptied).
template <Step step>
void TablesMayGrow(RunState& rs) {
  try {
    step(rs);
  } catch (const std::bad_alloc&) {
    rs.Program.reset();
    rs.files().CloseAllQuietly();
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
    FindIncludeDirectories,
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

// An existing regular file that is not empty and does not begin as a list
// (the second name of "tarnwick a.bas b.bas"), read through a Files of its
// own.
bool IsOtherFile(Files& disk, const std::string& name) {
  if (!disk.OpenRegularInput(kSourceFile, name)) return false;
  const std::string head = disk.FirstBytesOf(kSourceFile);
  disk.Close(kSourceFile);
  return !head.empty() && !LooksLikeList(head);
}

// Of two exit statuses, the worse: a report (1) before files not read (3)
// before a normal end (0).
int Worse(int a, int b) {
  const auto rank = [](int status) { return status == kExitNormal ? 0 : status == kExitIncludesNotRead ? 1 : 2; };
  return rank(b) > rank(a) ? b : a;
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

int RunFromCommandLine(const std::vector<std::string>& arguments,
                       const std::function<std::unique_ptr<Host>(const ScreenRequest&)>& make_host) {
  if (AsksForVersion(JoinCommandText(arguments))) {
    // Before any host is made: the terminal is not touched, no screen is
    // drawn and no file is made; the line is all there is.
    std::printf("%s\n", VersionLine().c_str());
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitNormal;
    std::fputs(OutputFailureText(std::strerror(errno)).c_str(), stderr);
    return kExitFailure;
  }
  Files disk;
  const NameKind kind_of = [&disk](const std::string& name) { return disk.KindOf(name); };
  ScreenRequest request = ScreenRequestOf(arguments, kind_of);
  const char* no_colour = std::getenv("NO_COLOR");
  request.without_colours = no_colour != nullptr && no_colour[0] != '\0';
  const std::vector<std::vector<std::string>> runs = SeveralSources(arguments, kind_of, [&disk](const std::string& name) {
    return IsOtherFile(disk, name);
  });
  if (runs.empty()) {
    std::unique_ptr<Host> host = make_host(request);
    RunTarnwick(*host, arguments);
  }
  // Several sources: a run for each, with a host of its own; the program
  // ends with the worst status of them.
  request.one_of_several = true;
  request.list_on_output = false;
  int worst = kExitNormal;
  for (const std::vector<std::string>& run : runs) {
    std::unique_ptr<Host> host = make_host(request);
    try {
      RunTarnwick(*host, run);
    } catch (const RunEnded& ended) {
      worst = Worse(worst, ended.status);
    }
  }
  return worst;
}

}  // namespace tarnwick
