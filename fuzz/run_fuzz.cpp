// Feeds arbitrary bytes through a whole run on the fake host.
//
// The input is the command text, then (after a 0 byte) the source file
// "prog.bas". Control bytes in the command text, which the command line
// drops anyway, steer the run instead:
//
//   0x01  everything after it is the defaults file tarnwick.def; without it
//         the run finds no defaults file and creates one;
//   0x02  followed by decimal digits k: the source is repeated k times (up
//         to 1 MiB in all), so small inputs reach the limits of the line
//         counter, the word table and the string space;
//   0x03  the bytes after it (up to the next control byte below 0x06) are
//         keys typed ahead: waiting before the run, so every flush of the
//         keyboard must discard them;
//   0x04  the bytes after it (likewise) are the keys pressed at the list
//         echo's pauses; without it, the first bytes of the source;
//   0x05  each letter after it (likewise) prepares the scratch directory:
//         "l" prog.tw is a directory, "d" tarnwick.def is a directory,
//         "n" tarnwick.def.new is a directory (the defaults file cannot be
//         created), "t" prog.tw holds a text of the user's, "o" prog.tw
//         holds an old list, "s" a directory "sub" exists.
//
// A leading "@" in the command stands for the source name "prog.bas".
// Backslashes stay: the fake host's file layer is confined to the scratch
// directory, so a name such as "\zzr" or "..\x" is a failed opening there.
//
// Every run must end through the program's own ways out, with an exit
// status of 0, 1 or 2; a normal end leaves "Tarnwick finished." on the
// screen; the source file is unchanged; a text of the user's under the list
// name is unchanged; the defaults file is unchanged when it was there, and
// otherwise absent or exactly the file the program creates; no file
// appears outside the scratch directory (its parent, the current directory
// and the root are listed before and after); and the final screen reaches a
// terminal or a pipe as glyphs and the frame's own sequences only. A failure
// the program did not raise itself (a stray exception, which the run maps
// onto failure 51, or onto 14 for memory, at place 0) is a fault of the
// program, not of the input, and counts as a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "run_checks.h"
#include "support/fake_host.h"
#include "terminal_checks.h"

namespace {

namespace fs = std::filesystem;
using tarnwick::fuzzing::Get;
using tarnwick::fuzzing::Listing;
using tarnwick::fuzzing::Put;
using tarnwick::fuzzing::ShowsStrayFailure;
using tarnwick::fuzzing::Scratch;
using tarnwick::fuzzing::TheScratch;

constexpr size_t kLargestSource = size_t{1} << 20;

const std::string kCreatedDefaults =
    "5,.7\r\n" + std::string(72, '-') +
    "\r\n"
    "This is the Tarnwick default file.  Do not make any format changes to\r\n"
    "the first line of this file!\r\n"
    "\r\n"
    "The first field is the average bytes per word you expect to find in\r\n"
    "your source file.  We are concerned with non-comment words only.\r\n" +
    std::string(65, ' ') +
    "[def: 5]\r\n"
    "\r\n"
    "The second field is the packing factor, the ratio of non-comment words\r\n"
    "to source file length.  This is expressed as a real number less then 1.\r\n" +
    std::string(65, ' ') + "[def: .7]\r\n";

const std::string kUserText = "Notes of the user's, not a list.\r\n";
const std::string kOldList = "\r\n12-19-2026   Tarnwick Cross-Reference List   10:00:00\r\n";

struct FuzzRun {
  std::string command;
  std::string source;
  bool has_defaults = false;
  std::string defaults;
  std::string typed_ahead;
  bool has_answers = false;
  std::string answers;
  std::string setup;
};

// Cuts the part after `mark` up to the next steering byte out of the
// command; false when there is no such mark.
bool TakeSegment(std::string& command, char mark, std::string& segment) {
  const size_t at = command.find(mark);
  if (at == std::string::npos) return false;
  size_t end = at + 1;
  while (end < command.size() && !(command[end] >= 0x01 && command[end] <= 0x05)) ++end;
  segment = command.substr(at + 1, end - at - 1);
  command.erase(at, end - at);
  return true;
}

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
  TakeSegment(run.command, '\x03', run.typed_ahead);
  run.has_answers = TakeSegment(run.command, '\x04', run.answers);
  TakeSegment(run.command, '\x05', run.setup);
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
  if (!run.command.empty() && run.command[0] == '@') run.command = "prog.bas" + run.command.substr(1);
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzRun run = Split(std::string(reinterpret_cast<const char*>(data), size));

  Scratch& scratch = TheScratch();
  static const std::set<std::string> root_before = Listing("/");
  static const std::set<std::string> cwd_before = Listing(fs::current_path());
  for (const auto& entry : fs::directory_iterator(scratch.path)) fs::remove_all(entry.path());

  Put(scratch.path / "prog.bas", run.source);
  if (run.has_defaults) Put(scratch.path / "tarnwick.def", run.defaults);
  bool user_text = false;
  for (const char c : run.setup) {
    std::error_code ignored;
    switch (c) {
      case 'l': fs::create_directory(scratch.path / "prog.tw", ignored); break;
      case 'd':
        if (!run.has_defaults) fs::create_directory(scratch.path / "tarnwick.def", ignored);
        break;
      case 'n': fs::create_directory(scratch.path / "tarnwick.def.new", ignored); break;
      case 't':
        if (!fs::exists(scratch.path / "prog.tw")) {
          Put(scratch.path / "prog.tw", kUserText);
          user_text = true;
        }
        break;
      case 'o':
        if (!fs::exists(scratch.path / "prog.tw")) Put(scratch.path / "prog.tw", kOldList);
        break;
      case 's': fs::create_directory(scratch.path / "sub", ignored); break;
      default: break;
    }
  }
  const bool defaults_regular = fs::is_regular_file(scratch.path / "tarnwick.def");

  tarnwick::testing::FakeHost host(scratch.path.string());
  for (const unsigned char c : run.typed_ahead) host.typed_ahead.push_back(c);
  for (const unsigned char c : run.has_answers ? run.answers : run.source.substr(0, 4)) host.answers.push_back(c);
  const int status = host.Run({run.command});

  if (status < 0 || status > 2) std::abort();
  if (status == 0 && host.screen().PlainText().find("Tarnwick finished.") == std::string::npos) std::abort();
  if (status == 1 && ShowsStrayFailure(host.screen())) std::abort();
  // Every key typed ahead was discarded by the time the run ended.
  if (!host.typed_ahead.empty()) std::abort();
  if (Get(scratch.path / "prog.bas") != run.source) std::abort();
  if (user_text && Get(scratch.path / "prog.tw") != kUserText) std::abort();
  if (defaults_regular) {
    if (Get(scratch.path / "tarnwick.def") != run.defaults) std::abort();
  } else if (fs::is_regular_file(scratch.path / "tarnwick.def") &&
             Get(scratch.path / "tarnwick.def") != kCreatedDefaults) {
    std::abort();
  }
  if (Listing(scratch.outer.path()) != std::set<std::string>{"scratch"}) std::abort();
  if (Listing("/") != root_before || Listing(fs::current_path()) != cwd_before) std::abort();

  tarnwick::fuzzing::CheckScreenOutput(host.screen());
  return 0;
}
