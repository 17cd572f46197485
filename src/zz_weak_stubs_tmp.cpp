// TEMPORARY: weak placeholders so the tree links while the subsystems are
// being written. Each real definition overrides its placeholder. This file
// is deleted before anything is committed as done.
#include <cstdlib>
#include "diag/fatal_error.h"
#include "diag/memory_block.h"
#include "diag/screen_summary.h"
#include "report/durations.h"
#include "report/file_summary.h"
#include "report/list_writer.h"
#include "run/command_line.h"
#include "run/defaults.h"
#include "run/error_handler.h"
#include "run/open_files.h"
#include "run/usage.h"
#include "words/collect.h"
#include "words/reserved_words.h"
#include "words/scanner.h"
#include "words/sort.h"
#include "words/status_line.h"

// A weak definition gives way at link time to an ordinary one of the same name, without a
// duplicate symbol error; where there is no other, the weak one is linked.
#define WEAK __attribute__((weak))
namespace tarnwick {
WEAK void ParseCommandLine(RunState&) {}
WEAK std::vector<std::string> SplitArguments(std::string_view) { return {}; }
WEAK std::string DefaultListName(const std::string&) { return {}; }
// Aborts instead of returning, so a run that gets here stops at once and does not carry on as if
// the usage had been shown.
WEAK void ShowUsage(RunState&) { std::abort(); }
WEAK void OpenFiles(RunState&) {}
WEAK void MakeBaseNames(RunState&) {}
WEAK std::string BaseName(std::string_view) { return {}; }
WEAK void ReadDefaults(RunState&) {}
WEAK void SizeWordTable(RunState&) {}
// Stops the process too: returning would let a failure pass as handled.
WEAK void GeneralErrorHandler(RunState&) { std::abort(); }
// This and the PopCursor placeholder both leave CursorDepth alone, so pairs of calls stay
// balanced.
WEAK void PushCursor(RunState&) {}
WEAK void PopCursor(RunState&) {}
WEAK void ClearRow(RunState&, int16_t, int16_t, int16_t) {}
WEAK void ShowStatusLine(RunState&, Pass) {}
WEAK void UpdateStatusLine(RunState&, Pass) {}
WEAK void CollectWords(RunState&) {}
// Stores no word and leaves WordIndex as it was, so each line counts as having no words.
WEAK void ScanLine(RunState&) {}
// The answer false takes no word for a reserved one.
WEAK bool IsReservedWord(std::string_view) { return false; }
WEAK void FilterReservedWords(RunState&) {}
// Leaves the entries in the order they were stored in.
WEAK void SortWords(RunState&) {}
WEAK void WriteList(RunState&) {}
WEAK void WriteFileSummary(RunState&) {}
WEAK int32_t SecondsOfDay(std::string_view) { return 0; }
WEAK int32_t ElapsedSeconds(std::string_view, std::string_view) { return 0; }
WEAK std::string FormatDuration(int32_t) { return {}; }
WEAK void ShowSummaryHeading(RunState&) {}
WEAK void ShowCollectionSummary(RunState&) {}
WEAK void ShowFilterSummary(RunState&) {}
WEAK void ShowSortSummary(RunState&) {}
WEAK void ShowClosingSummary(RunState&) {}
WEAK void ShowFatalError(RunState&) {}
WEAK std::string ErrorMessageText(const RunFailure&) { return {}; }
WEAK void ShowMemoryStatistics(RunState&) {}
WEAK std::string HexFill(int32_t, int16_t) { return {}; }
}  // namespace tarnwick
