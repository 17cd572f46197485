// Runs the built tarnwick binary as a user would: in a directory, with
// arguments, standard input from /dev/null and standard output and standard
// error in pipes of their own.
//
// Two builds of the program are there to run. kUserBinary is the user's
// program. kSimulatedClockBinary is the same program whose pauses move its
// clock on instead of sleeping: the tests in a real terminal run it, so they
// do not wait a second at every pause; one test runs the user's program in
// a terminal with its real pauses. In a pipe neither pauses.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::testing {

inline constexpr const char* kUserBinary = TARNWICK_BINARY;
inline constexpr const char* kSimulatedClockBinary = TARNWICK_SIMULATED_CLOCK_BINARY;

struct BinaryResult {
  int status = -1;  // exit status, or 128 + signal
  std::string output;  // standard output
  std::string errors;  // standard error
};

// With `file_size_limit` at 0 or more, the run gets that file-size limit
// (RLIMIT_FSIZE, in bytes), as after "ulimit -f".
BinaryResult RunBinary(const std::string& directory, const std::vector<std::string>& arguments,
                       long long file_size_limit = -1);
// The same for any program: `command` is the program's path and its
// arguments; each of `environment` ("NAME=value") is set, and every name in
// `unset` removed, in the program's environment.
BinaryResult RunCommand(const std::string& directory, const std::vector<std::string>& command,
                        const std::vector<std::string>& environment = {},
                        const std::vector<std::string>& unset = {}, long long file_size_limit = -1);

// Runs a shell command line; returns what it writes on standard output.
std::string Shell(const std::string& command_line);

// tarnwick.exe, cross-built for Windows, run under Wine. All the tests of a
// build share one Wine prefix in the build tree (TARNWICK_BUILD_DIR/wine),
// created by the first test that needs it; nothing of Wine's lands in the
// home directory.
class Wine {
 public:
  // The one set-up of this test process; creates the prefix when missing.
  static const Wine& Get();
  // Empty when tarnwick.exe can run; otherwise why it cannot.
  const std::string& missing() const { return missing_; }
  // The program and arguments for tarnwick.exe with these arguments.
  std::vector<std::string> Command(const std::vector<std::string>& arguments) const;
  // The same as one line for a shell, with the environment Wine needs.
  std::string ShellLine(const std::string& arguments) const;
  BinaryResult Run(const std::string& directory, const std::vector<std::string>& arguments) const;

  const std::vector<std::string> environment;  // what Wine runs with
  const std::vector<std::string> unset;        // DISPLAY and the like: no windows

 private:
  Wine();
  std::string wine_;
  std::string exe_;
  std::string missing_;
};

// A tmux session of its own (a private server socket), for tests that need
// a real terminal. Available() is false when tmux is not installed.
class Tmux {
 public:
  Tmux(int cols, int rows, const std::string& directory);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  static bool Available();
  void SendKeys(const std::vector<std::string>& keys);
  void Type(const std::string& text);  // literal text
  // Clears the pane and runs a shell command line in it.
  void Run(const std::string& command_line);
  // The pane; with colours (capture-pane -e) when `escapes`.
  std::string Capture(bool escapes = false);
  // Waits until the pane holds `text`; false after `seconds`.
  bool WaitFor(const std::string& text, double seconds = 10);
  // Waits until the shell's prompt ("tw$") stands on a row below the row
  // holding `text`: the program has ended. False after `seconds`.
  bool WaitForPromptBelow(const std::string& text, double seconds = 10);
  // Copies everything the pane's program writes to the terminal, escape
  // sequences and all, to the end of `file`.
  void Record(const std::string& file);
  // A tmux format, such as "#{cursor_flag}".
  std::string Display(const std::string& format);

 private:
  std::string Command(const std::string& args);
  std::string socket_;
};

}  // namespace tarnwick::testing
