// Feeds arbitrary bytes through a whole run on the fake host.
//
// The input is the command text, then (after a 0 byte) the source file
// "prog.bas". Two control bytes in the command text, which the command line
// drops anyway, steer the run instead:
//
//   0x01  everything after it is the defaults file tarnwick.def; without it
//         the run finds no defaults file and creates one;
//   0x02  followed by decimal digits k: the source is repeated k times (up
//         to 1 MiB in all), so small inputs reach the limits of the line
//         counter, the word table and the string space.
//
// A leading "@" in the command stands for the source name "prog.bas". The
// first bytes of the source are the keys pressed at the list echo's pauses.
//
// Every run must end through the program's own ways out, with an exit
// status of 0, 1 or 2; a normal end leaves "Tarnwick finished." on the
// screen; and the source file is unchanged. A failure the program did not
// raise itself (a stray exception, which the run maps onto failure 51, or
// onto 14 for memory, at place 0) is a fault of the program, not of the
// input, and counts as a crash. A backslash (the directory
// separator of file names) never reaches the program, and a slash starts a
// switch, so no name can leave the scratch directory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/fake_host.h"

namespace {

constexpr size_t kLargestSource = size_t{1} << 20;

// Every failure the program raises carries the place that raised it, a
// number above 0; the failures mapped from stray exceptions carry 0. Both
// reports show the place at the end of a row ("... at PC counter  0" in
// the memory block, with one blank more in the fatal error display).
bool ShowsStrayFailure(const tarnwick::Screen& screen) {
  for (int row = 1; row <= 25; ++row) {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    const std::string tail = "PC counter  0";
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) return true;
  }
  return false;
}

tarnwick::testing::TempDir& Directory() {
  static tarnwick::testing::TempDir dir;
  return dir;
}

struct FuzzRun {
  std::string command;
  std::string source;
  bool has_defaults = false;
  std::string defaults;
};

FuzzRun Split(const std::string& input) {
  FuzzRun run;
  const size_t nul = input.find('\0');
  run.command = input.substr(0, nul);
  if (nul != std::string::npos) run.source = input.substr(nul + 1);

  if (const size_t mark = run.command.find('\x01'); mark != std::string::npos) {
    run.has_defaults = true;
    run.defaults = run.command.substr(mark + 1);
    run.command.erase(mark);
  }
  if (const size_t mark = run.command.find('\x02'); mark != std::string::npos) {
    size_t end = mark + 1;
    size_t times = 0;
    while (end < run.command.size() && run.command[end] >= '0' && run.command[end] <= '9') {
      times = std::min<size_t>(times * 10 + static_cast<size_t>(run.command[end] - '0'), kLargestSource);
      ++end;
    }
    run.command.erase(mark, end - mark);
    if (!run.source.empty() && times > 1) {
      const std::string once = run.source;
      const size_t copies = std::min(times, kLargestSource / once.size());
      run.source.reserve(once.size() * copies);
      for (size_t i = 1; i < copies; ++i) run.source += once;
    }
  }

  for (char& c : run.command) {
    if (c == '\\') c = '_';
  }
  if (!run.command.empty() && run.command[0] == '@') run.command = "prog.bas" + run.command.substr(1);
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzRun run = Split(std::string(reinterpret_cast<const char*>(data), size));

  tarnwick::testing::TempDir& dir = Directory();
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::filesystem::remove_all(entry.path());
  }
  dir.Put("prog.bas", run.source);
  if (run.has_defaults) dir.Put("tarnwick.def", run.defaults);

  tarnwick::testing::FakeHost host(dir.path().string());
  for (unsigned char c : run.source.substr(0, 4)) host.answers.push_back(c);
  const int status = host.Run({run.command});
  if (status < 0 || status > 2) std::abort();
  if (status == 0 && host.screen().PlainText().find("Tarnwick finished.") == std::string::npos) std::abort();
  if (status == 1 && ShowsStrayFailure(host.screen())) std::abort();
  if (dir.Get("prog.bas") != run.source) std::abort();
  return 0;
}
