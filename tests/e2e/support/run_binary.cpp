/*
 * Starts programs for the end-to-end tests and collects what they write, either directly through
 * pipes or inside a private tmux terminal. RunBinary and Wine::Run both end in RunCommand, which
 * forks, drains the two output pipes and turns the way the child ended into one number. The Tmux
 * methods instead build command lines that go through Shell, so whatever they pass on must first
 * go through Quote. Wine prepares its prefix once per process, under a file lock shared with other
 * test processes, and keeps the reason when it cannot run.
 */
#include "support/run_binary.h"

#include "support/ansi_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

extern char** environ;

namespace tarnwick::testing {
namespace {

// A single quote cannot stand inside single quotes, so each one closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'. Empty text gives '', which is still one
// argument.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

// A pipe that cannot be opened gives the same empty string as a command that prints nothing, and
// the exit status is dropped.
std::string Shell(const std::string& command_line) {
  std::string output;
  FILE* pipe = ::popen(command_line.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

BinaryResult RunBinary(const std::string& directory, const std::vector<std::string>& arguments,
                       long long file_size_limit) {
  std::vector<std::string> command = {kUserBinary};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunCommand(directory, command, {}, {}, file_size_limit);
}

BinaryResult RunCommand(const std::string& directory, const std::vector<std::string>& command,
                        const std::vector<std::string>& environment, const std::vector<std::string>& unset,
                        long long file_size_limit) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> copies = command;
  // The pointers lead into the strings of copies, which must therefore stay unchanged until
  // execve; the null pointer ends the list.
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string variable = *e;
    const std::string name = variable.substr(0, variable.find('='));
    // Matches a bare name, as in unset, or NAME=value, as in environment. The "=" keeps HOME from
    // matching HOMEPAGE=x.
    const auto same_name = [&](const std::string& other) {
      return other == name || other.rfind(name + "=", 0) == 0;
    };
    if (std::none_of(environment.begin(), environment.end(), same_name) &&
        std::none_of(unset.begin(), unset.end(), same_name)) {
      variables.push_back(variable);
    }
  }
  // Added after the filtering, so a given value replaces the inherited one, and a name that is
  // also in unset is still set.
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  int out[2];
  int err[2];
  // Without pipes nothing is started, and the status stays at its default of -1.
  if (::pipe(out) != 0) return {};
  if (::pipe(err) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    // Statuses 120, 121 and 127 mean that the directory, the limit or the program itself failed.
    // _exit leaves the parent's copied stdio buffers unflushed. A relative program path is
    // resolved after this change of directory.
    if (::chdir(directory.c_str()) != 0) ::_exit(120);
    if (file_size_limit >= 0) {
      const struct rlimit limit {static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The parent's write ends are closed by now; while it held them, the reads below would never see
  // end of file.
  BinaryResult result;
  // Both pipes are read as they fill, so neither writer ever waits on the
  // other.
  struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* targets[2] = {&result.output, &result.errors};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, because a closed pipe may report only a hang-up, and the read
      // then returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        targets[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe can still be waited for alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const struct pollfd& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  // Waiting comes after the draining: a child blocked on a full pipe would never exit.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 137, as in a shell.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

namespace {

// The first of `names` found in a directory of PATH; empty when none is.
std::string FindCommand(const std::vector<std::string>& names) {
  const char* path = std::getenv("PATH");
  const std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  // The order of names outranks the order of PATH: wine64 in the last directory wins over wine in
  // the first.
  for (const std::string& name : names) {
    // For "/usr/bin:/bin", start and end are 0 and 8, then 9 and npos; substr cuts the last length
    // to what is left.
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = directories.find(':', start);
      const std::filesystem::path candidate =
          std::filesystem::path(directories.substr(start, end - start)) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return "";
}

const std::string kWineHome = std::string(TARNWICK_BUILD_DIR) + "/wine";

}  // namespace

Wine::Wine()
    : environment{"WINEPREFIX=" + kWineHome + "/prefix", "WINEDEBUG=-all",
                  // No desktop menu entries, no offer to install .NET or a browser engine.
                  "WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d", "HOME=" + kWineHome},
      unset{"DISPLAY", "WAYLAND_DISPLAY"},
      wine_(FindCommand({"wine64", "wine"})),
      exe_(TARNWICK_WINDOWS_EXE) {
  if (exe_.empty() || !std::filesystem::exists(exe_)) {
    missing_ = "no cross-built tarnwick.exe at \"" + exe_ +
               "\" (cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake && cmake --build build-win)";
    return;
  }
  if (wine_.empty()) {
    missing_ = "Wine is not installed";
    return;
  }
  // One test process at a time makes the prefix; the others wait for it.
  std::filesystem::create_directories(kWineHome);
  // flock waits for its turn, and closing the descriptor releases the lock. O_CLOEXEC keeps Wine's
  // processes from inheriting it and holding the lock after this one.
  const int lock = ::open((kWineHome + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
    missing_ = "cannot lock " + kWineHome + "/lock";
    if (lock >= 0) ::close(lock);
    return;
  }
  // Looked for under the lock and written only after wineboot succeeds, so an interrupted set-up
  // is tried again by the next process.
  const std::string ready = kWineHome + "/prefix/tarnwick-ready";
  if (!std::filesystem::exists(ready)) {
    const BinaryResult made = RunCommand(kWineHome, {wine_, "wineboot", "--init"}, environment, unset);
    if (made.status == 0) {
      std::ofstream(ready) << "made by the tests\n";
    } else {
      missing_ = "Wine could not make its prefix in " + kWineHome + ": status " + std::to_string(made.status) +
                 "\n" + made.output;
    }
  }
  ::close(lock);
}

const Wine& Wine::Get() {
  static const Wine wine;
  return wine;
}

std::vector<std::string> Wine::Command(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {wine_, exe_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// The arguments are appended unquoted, so the caller quotes them where needed.
std::string Wine::ShellLine(const std::string& arguments) const {
  std::string line = "env";
  for (const std::string& name : unset) line += " -u " + name;
  for (const std::string& variable : environment) line += " " + Quote(variable);
  return line + " " + Quote(wine_) + " " + Quote(exe_) + (arguments.empty() ? "" : " " + arguments);
}

BinaryResult Wine::Run(const std::string& directory, const std::vector<std::string>& arguments) const {
  return RunCommand(directory, Command(arguments), environment, unset);
}

bool Tmux::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

Tmux::Tmux(int cols, int rows, const std::string& directory) {
  std::random_device random;
  // A random socket name gives each object its own server, which the destructor can kill without
  // touching other sessions.
  socket_ = "tarnwick-test-" + std::to_string(random());
  // The empty environment and the skipped start-up files make the shell the same everywhere.
  // WaitForPromptBelow depends on the prompt set here.
  Command("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " -c " +
          Quote(directory) + " 'env -i PS1=tw$\\  PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME=/tmp bash --norc --noprofile'");
  Command("set-option -g status off");
  Command("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

Tmux::~Tmux() { Command("kill-server"); }

std::string Tmux::Command(const std::string& args) {
  return Shell("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

// Keys are tmux key names, so "Enter" presses the key, while Type would send its five letters.
void Tmux::SendKeys(const std::vector<std::string>& keys) {
  std::string args = "send-keys";
  for (const std::string& key : keys) args += " " + Quote(key);
  Command(args);
}

void Tmux::Type(const std::string& text) { Command("send-keys -l " + Quote(text)); }

void Tmux::Run(const std::string& command_line) {
  // Once clear has run, the typed line is gone too, so text found afterwards is not the command's
  // own echo.
  Type("clear; " + command_line);
  SendKeys({"Enter"});
}

// -N keeps trailing spaces, so rows keep their full drawn width.
std::string Tmux::Capture(bool escapes) { return Command(std::string("capture-pane -p -N") + (escapes ? " -e" : "")); }

// Quoted twice: the file for the shell that tmux starts, the whole command for the shell that runs
// tmux.
void Tmux::Record(const std::string& file) { Command("pipe-pane -o " + Quote("cat >> " + Quote(file))); }

bool Tmux::WaitForPromptBelow(const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const auto rows = ParseCapture(Capture());
    const int last = FindRow(rows, text);
    // Without a row holding the text, last is negative and no prompt counts. The pane is examined
    // before the deadline, so even 0 seconds allows one look.
    for (int r = last + 1; last >= 0 && r < static_cast<int>(rows.size()); ++r) {
      if (RowGlyphs(rows[r]).rfind("tw$", 0) == 0) return true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string Tmux::Display(const std::string& format) { return Command("display-message -p " + Quote(format)); }

bool Tmux::WaitFor(const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The deadline is tested first here, so 0 seconds returns false without a look.
  while (std::chrono::steady_clock::now() < until) {
    if (Capture().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace tarnwick::testing
