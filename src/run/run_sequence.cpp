#include "run/run_sequence.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "console/final_screen.h"
#include "diag/screen_summary.h"
#include "report/file_summary.h"
#include "report/list_writer.h"
#include "run/command_line.h"
#include "run/defaults.h"
#include "run/error_handler.h"
#include "run/open_files.h"
#include "run/start_up.h"
#include "run/whole_run.h"
#include "words/collect.h"
#include "words/reserved_words.h"
#include "words/sort.h"

namespace tarnwick {
namespace {

void RunSteps(RunState& rs) {
  ShowBanner(rs);
  ParseCommandLine(rs);
  if (rs.IncludeFlag) RunWholeProgram(rs);
  OpenFiles(rs);
  MakeBaseNames(rs);
  ReadDefaults(rs);
  SizeWordTable(rs);
  ShowSummaryHeading(rs);
  CollectWords(rs);
  ShowCollectionSummary(rs);
  FilterReservedWords(rs);
  ShowFilterSummary(rs);
  SortWords(rs);
  ShowSortSummary(rs);
  WriteList(rs);
  WriteFileSummary(rs);
  ShowClosingSummary(rs);
  EndRun(rs, kExitNormal);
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

int RunProgram(const std::vector<std::string>& arguments,
               const std::function<std::unique_ptr<Host>(const ScreenRequest&)>& make_host) {
  if (AsksForVersion(JoinCommandText(arguments))) {
    // Before any host is made: the terminal is not touched, no screen is
    // drawn and no file is made; the line is all there is.
    std::printf("%s\n", VersionLine().c_str());
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitNormal;
    std::fputs(OutputFailureText(std::strerror(errno)).c_str(), stderr);
    return kExitFailure;
  }
  const Files disk;
  ScreenRequest request =
      ScreenRequestOf(arguments, [&disk](const std::string& name) { return disk.KindOf(name); });
  const char* no_colour = std::getenv("NO_COLOR");
  request.without_colours = no_colour != nullptr && no_colour[0] != '\0';
  std::unique_ptr<Host> host = make_host(request);
  RunTarnwick(*host, arguments);
}

}  // namespace tarnwick
