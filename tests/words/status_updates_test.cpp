#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/fake_host.h"

namespace tarnwick {
namespace {

// What a whole run leaves for anyone to see: its status, the screen at its
// end, at every wait for a key and every beep, row 25 at every pause, the
// list it writes.
struct RunSeen {
  int status;
  std::string final_screen;
  std::vector<std::string> prompts;
  std::vector<std::string> beeps;
  std::vector<std::string> paused_status_rows;
  std::string list;
};

// The INClude file of the whole-program cases.
const std::string kIncluded = "GAMMA = ALPHA1 + 2\r\nDELTA = 3 ' c\r\n";

RunSeen RunWatchedOrNot(bool watched, const std::string& source, const std::vector<std::string>& arguments,
                        const std::deque<int>& answers = {}) {
  testing::TempDir dir;
  dir.Put("prog.bas", source);
  dir.Put("inc.bi", kIncluded);
  testing::FakeHost host(dir.path().string());
  host.answers = answers;
  int changes = 0;
  // Watching, as a terminal does: the screen is looked at after every change.
  if (watched) {
    host.screen().SetChangeListener([&host, &changes] {
      ++changes;
      static_cast<void>(host.screen().At(Screen::kRows, 1));
    });
  }
  RunSeen seen;
  seen.status = host.Run(arguments);
  seen.final_screen = host.screen().PlainText();
  for (const testing::Prompt& p : host.prompts) {
    seen.prompts.push_back(std::to_string(p.row) + "," + std::to_string(p.column) + "|" + p.row_text + "|" +
                           p.status_row + "|" + p.row_above);
  }
  seen.beeps = host.beeps;
  seen.paused_status_rows = host.paused_status_rows;
  seen.list = dir.Get("prog.tw");
  // The whole program's summary names the paths of its files, which lie in
  // a directory of each run's own, so the list's size differs with it.
  const std::string path = dir.path().string();
  if (seen.list.find(path) != std::string::npos) {
    for (size_t at = seen.list.find(path); at != std::string::npos; at = seen.list.find(path, at)) {
      seen.list.replace(at, path.size(), "DIR");
    }
    const size_t size_line = seen.list.find("Cross-Ref, PROG.TW,");
    if (size_line != std::string::npos) seen.list.erase(size_line, seen.list.find('\n', size_line) - size_line);
  }
  if (watched) {
    EXPECT_GT(changes, 0);
  }
  host.screen().SetChangeListener(nullptr);
  return seen;
}

// The status line's counters wait to be written until the screen is read.
// A run that nobody watches and one whose every change is looked at (as a
// terminal drawing the screen does), whether it ends normally or with a
// failure in the middle of a pass, must leave exactly the same: the
// counters of the last update wherever the screen is read.
TEST(StatusUpdates, UnwatchedRunsLeaveWhatWatchedRunsLeave) {
  std::string words;  // 60 lines of names, with comments and reserved words
  for (int i = 0; i < 60; ++i) words += "ALPHA" + std::to_string(i % 7) + " = BETA + " + std::to_string(i) + " ' c\r\n";
  std::string long_words;  // runs the string space dry in the middle of the collection
  for (int i = 0; i < 4000; ++i) long_words += "W" + std::string(240, static_cast<char>('A' + i % 26)) + "\r\n";
  const std::string too_many_lines(2 * 32768, '\n');  // the line counter overflows after several reads
  // A whole program (/i): the include in the middle, the status line naming
  // each file as it is read and counters that pass 32,767.
  const std::string program = words + "$INCLUDE \"inc.bi\"\r\n" + words + std::string(40000, '\r');

  struct Case {
    std::string name;
    const std::string* source;
    std::vector<std::string> arguments;
    std::deque<int> answers;
  };
  const Case cases[] = {
      {"plain", &words, {"prog.bas"}, {}},
      {"paginated, upper case", &words, {"prog.bas", "/p", "/u"}, {}},
      {"echo with pauses", &words, {"prog.bas", "/s"}, {' ', ' ', 'q'}},
      {"table full", &words, {"prog.bas", "/w:9"}, {}},
      {"string space dry", &long_words, {"prog.bas", "/w:32767"}, {}},
      {"line counter overflow", &too_many_lines, {"prog.bas", "/w:100"}, {}},
      {"whole program", &program, {"prog.bas", "/i"}, {}},
      {"whole program, paginated, upper case", &program, {"prog.bas", "/i", "/p", "/u"}, {}},
      {"whole program, echo with pauses", &program, {"prog.bas", "/i", "/s"}, {' ', ' ', 'q'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunSeen watched = RunWatchedOrNot(true, *c.source, c.arguments, c.answers);
    const RunSeen unwatched = RunWatchedOrNot(false, *c.source, c.arguments, c.answers);
    EXPECT_EQ(unwatched.status, watched.status);
    EXPECT_EQ(unwatched.final_screen, watched.final_screen);
    EXPECT_EQ(unwatched.prompts, watched.prompts);
    EXPECT_EQ(unwatched.beeps, watched.beeps);
    EXPECT_EQ(unwatched.paused_status_rows, watched.paused_status_rows);
    EXPECT_EQ(unwatched.list, watched.list);
  }
}

}  // namespace
}  // namespace tarnwick
