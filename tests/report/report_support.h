// Helpers of the report tests: hand-filled word tables and readable forms
// of list-file lines.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/host.h"
#include "state/run_state.h"
#include "support/fake_host.h"

namespace tarnwick::testing {

// A run state with the list file test.tw of the source test.bas in a fresh
// directory, and the normal colours on a cleared screen.
struct ReportRun {
  ReportRun();
  TempDir dir;
  FakeHost host;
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
