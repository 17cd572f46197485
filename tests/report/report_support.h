// Helpers of the report tests: a host whose keys are answered at the
// prompts, hand-filled word tables, and readable forms of list-file lines.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/host.h"
#include "run/run_state.h"
#include "support/fake_host.h"

namespace tarnwick::testing {

// The screen as it stood while the program waited for a key.
struct Prompt {
  int row;
  int column;
  std::string row_text;     // the cursor's row
  std::string status_row;   // row 25
  std::string row_above;    // the row above the cursor's
};

// A host whose keys are pressed while the program waits: each wait takes the
// next key of `answers` (a blank when none is left) and records the screen.
// Keys in `typed_ahead` are waiting before the program asks, so emptying the
// keyboard discards them. The clock stands at `time`, the date at `date`.
class PromptHost final : public Host {
 public:
  explicit PromptHost(const std::string& directory) : Host(files_), files_(directory) {}

  void Present() override {}
  void Beep() override {}
  bool KeyWaiting() override { return !typed_ahead.empty(); }
  int WaitKey() override;
  std::string TimeOfDay() override { return time; }
  std::string Date() override { return date; }
  void Pause(int seconds) override { pauses.push_back(seconds); }
  int32_t FreeStackSpace() override { return 60000; }

  std::deque<int> typed_ahead;
  std::deque<int> answers;
  std::vector<Prompt> prompts;
  std::vector<int> pauses;
  std::string time = "09:00:00";
  std::string date = "12-20-2026";

 protected:
  void Exit(int status) override { throw ProgramEnded{status}; }

 private:
  Files files_;
};

// A run state with the list file test.tw of the source test.bas in a fresh
// directory, and the normal colours on a cleared screen.
struct ReportRun {
  ReportRun();
  TempDir dir;
  PromptHost host;
  RunState rs;

  // Positions 1, 2, ... of the word table; NonReservedCount is their number.
  void Table(const std::vector<std::pair<std::string, int16_t>>& words);
  // The list file as it stands, closed first if it is still open.
  std::string ListFile();
};

// Lines each ended by CR LF.
std::string Crlf(const std::vector<std::string>& lines);

// A line: `start` from column 1, then each text at its column.
std::string Columns(const std::string& start, const std::vector<std::pair<int, std::string>>& fields);

// A line number as the list writes it: a blank, the digits and a blank.
std::string Num(int line);

// The header lines for test.bas and test.tw on 12-20-2026 at 09:00:00.
extern const std::string kTitleLine;  // the page title without its number
extern const std::string kVersionLine;
extern const std::string kSourceListLine;
extern const std::string kColumnTitles;

// The top of the list file without pages.
std::string PlainListTop();

}  // namespace tarnwick::testing
