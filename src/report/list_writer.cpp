/*
 * Opens the list file and starts the list of a single source. OpenListFile gives the ListBuffer
 * its sink, needed before the first hand-over. WriteList picks the table type by whether marks are
 * kept and leaves the run to EntryWriter. PauseEcho holds the screen echo and clears ScreenFlag on
 * Q or Esc.
 */
#include "report/list_writer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/counter.h"
#include "console/text_layout.h"
#include "report/entry_writer.h"
#include "report/word_table_list.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

constexpr int kPromptColumn = 20;
constexpr std::string_view kScreenPausePrompt = "... press Q to Quit screen list, or any key to continue";
constexpr unsigned char kPrinterEscape = 27;
constexpr unsigned char kLeftMarginCommand = 108;  // ESC "l" n: left margin of n columns

}  // namespace

void OpenListFile(RunState& rs, ListBuffer& line) {
  Files& files = rs.files();
  if (!files.OpenOutput(kListFile, rs.ListFileName)) RaiseFailure(failure::kPathFileAccessError, place::kListFileOpen);
  line.Open(files.Sink(kListFile));
  rs.ListStart = rs.host.TimeOfDay();
  // These bytes bypass the buffer, so they must be written before its first hand-over to stand
  // ahead of the list.
  if (rs.LeftMargin > 0) {
    files.WriteByte(kListFile, kPrinterEscape);
    files.WriteByte(kListFile, kLeftMarginCommand);
    files.WriteByte(kListFile, static_cast<unsigned char>(rs.LeftMargin));
  }
}

void PauseEcho(RunState& rs, LineSink& echo) {
  Screen& screen = rs.screen();
  PadTo(echo, kPromptColumn);
  echo.Write(kScreenPausePrompt);
  // Keys typed before the prompt are dropped, so that only a later one answers it.
  FlushKeyboard(rs.host);
  const int key = rs.host.WaitKey();
  // The next echoed line replaces the prompt.
  const int row = screen.Row();
  screen.Locate(row, 1);
  screen.Write(std::string(Screen::kCols - 1, ' '));
  screen.Locate(row, 1);
  if (key == 'Q' || key == 'q' || key == kEscKey) rs.ScreenFlag = false;
  FlushKeyboard(rs.host);
}

void WriteList(RunState& rs) {
  if (rs.Words.KeepsMarks()) return WriteMarkedList(rs);
  WordTableList<false> list(rs);
  EntryWriter(rs, list, ListRules{}).Run();
}

}  // namespace tarnwick
