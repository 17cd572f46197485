// RunState: the one record of a run, from start-up to the end. Every step
// of the run sequence reads and writes it; nothing else is shared.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "base/string_space.h"
#include "console/host.h"
#include "state/status_row.h"
#include "state/word_table.h"

namespace tarnwick {

// File numbers.
inline constexpr int kSourceFile = 1;
inline constexpr int kListFile = 2;
inline constexpr int kDefaultsFile = 11;

// The whole program's tables (words/program.h): the run state holds them
// without knowing them, and only the layers above, which include words/,
// look inside.
struct WholeProgram;

struct RunState {
  explicit RunState(Host& h) : host(h) {}
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  Host& host;
  Screen& screen() { return host.screen(); }
  Files& files() { return host.files(); }

  // The program's arguments as the shell handed them over, and the command
  // text: those joined with single blanks.
  std::vector<std::string> CommandWords;
  std::string CommandText;

  // Program identity.
  const std::string TarnwickVersion = "1.00P";

  // Screen colours.
  int16_t FgColor = 14;
  int16_t BgColor = 1;

  // Settings (command line).
  bool PaginateFlag = false;
  bool ScreenFlag = false;
  bool UpperCaseFlag = false;
  int16_t LeftMargin = 0;
  int16_t MaxLeftMargin = 8;
  bool OverrideFlag = false;
  int16_t OverrideDim = 0;
  // The whole program (the /i switch): the INClude files are read too, into
  // one list, and the /i: directories are searched for them.
  bool IncludeFlag = false;
  std::vector<std::string> IncludeDirectories;
  // The /i: directories, as written, that name no directory: a warning on
  // the screen and in the summary.
  std::vector<std::string> IncludeDirectoriesMissing;
  // Quiet (/q): the host shows no screen and makes no pause.
  bool QuietFlag = false;
  // The dialect of the Windows compilers (the /d switch): the underscore is
  // a word character and their reserved words are reserved as well.
  bool DialectFlag = false;
  // Under /d, the reserved words that the program declares as names (upper
  // case, without "()"): they are not reserved in this run.
  std::set<std::string, std::less<>> DeclaredReservedNames;
  // Marks of use (the /m switch): each line number of the list followed by
  // "@" where that occurrence declares the name and "*" where it gives it
  // a value, and the reports of names used once or never.
  bool MarksFlag = false;

  // Files.
  std::string SourceFileName;
  std::string ListFileName;
  std::string SourceBaseName;
  std::string ListBaseName;
  float SourceSize = 0;
  // The source is a regular file, so SourceSize is its true size; a FIFO
  // or a device has no size to plan or project from (SourceSize is 0).
  bool SourceSizeKnown = true;
  bool ListNameRetried = false;
  // Bytes of the source consumed by the lines read so far, line ends
  // included: the read position the failure reports work from.
  int64_t SourceReadPosition = 0;

  // Capacity.
  int16_t AvgWordLength = 0;
  float PackingFactor = 0;
  int16_t WordArrayDim = 0;
  bool DefaultsMissing = false;
  int16_t RequiredDim = 0;

  // Statistics and pass times.
  int16_t LineCount = 0;
  int16_t LinesRead = 0;
  int16_t WordIndex = 0;
  int16_t WordsFound = 0;
  int32_t WordBytes = 0;
  int16_t NonReservedCount = 0;
  int16_t KeptCount = 0;
  int16_t SortedCount = 0;
  int16_t SortPassNumber = 0;  // the pass number the sorting status line shows
  int16_t UniqueWordsPrinted = 0;
  std::string CollectStart, CollectEnd;
  std::string CompareStart, CompareEnd;
  std::string SortStart, SortEnd;
  std::string ListStart, ListEnd;

  // The word table, slots 1 to WordArrayDim (slot 0 unused): each slot a
  // word and its line number. Created by the collection pass.
  WordTable Words;
  // The line being scanned, where it lies in the reader's buffer.
  std::string_view SourceLine;

  // The main file and its INClude files, under /i; not made otherwise.
  std::shared_ptr<WholeProgram> Program;

  // The string space every text is counted against.
  StringSpace Strings;

  // Cursor stack.
  std::array<int16_t, 11> CursorRowStack{};
  std::array<int16_t, 11> CursorColStack{};
  int16_t CursorDepth = 0;

  // The counters the status line shows on row 25.
  StatusRow StatusLine{host.screen()};

  // List writer state.
  int16_t PageNumber = 1;
  int16_t PageLineCount = 0;
  int16_t ScreenLineCount = 0;
  bool HeadingDone = false;
  std::string PageTitleLine;
  std::string VersionLine;
  std::string RunTitle;

  // Where the call stack stood when the run began (the address of a local
  // of the run sequence); 0 when not recorded. The memory figures measure
  // the stack in use from it.
  std::uintptr_t StackBase = 0;

  // The failure being handled.
  RunFailure Failure;
};

}  // namespace tarnwick
