/*
 * Runs the user binary as a child process with its standard output caught in a pipe, and drives a
 * bash in a tmux server of its own whose screen can be read back. RunBinary forks, prepares the
 * child, reads to the end of the output and then takes the exit status. The Tmux constructor
 * starts the server and the destructor ends it; the calls between them reach it through Command,
 * which puts the same socket name into each tmux call.
 */
#include "support/run_binary.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace tarnwick::testing {
namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // A single quote cannot be escaped inside single quotes, so they close, an escaped one
      // follows and they open again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

}  // namespace

BinaryResult RunBinary(const std::string& directory, const std::vector<std::string>& arguments,
                       long long file_size_limit) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    // Status 120, 121 or 127 marks a directory, a limit or an exec that failed before the binary
    // ran.
    if (::chdir(directory.c_str()) != 0) ::_exit(120);
    if (file_size_limit >= 0) {
      const struct rlimit limit {static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    }
    std::vector<char*> argv;
    std::string binary = kUserBinary;
    argv.push_back(binary.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // The parent's own write end is closed by now, or read would never meet the end of the output.
  // Waiting comes after reading, as a child facing a full pipe would block.
  BinaryResult result;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives 128 plus its number, as in a shell: signal 9 becomes 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

bool Tmux::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

Tmux::Tmux(int cols, int rows, const std::string& directory) {
  std::random_device random;
  socket_ = "tarnwick-test-" + std::to_string(random());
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

void Tmux::SendKeys(const std::vector<std::string>& keys) {
  std::string args = "send-keys";
  for (const std::string& key : keys) args += " " + Quote(key);
  Command(args);
}

// With -l tmux takes the text as characters, so "Enter" is typed out, while SendKeys would press
// that key.
void Tmux::Type(const std::string& text) { Command("send-keys -l " + Quote(text)); }

std::string Tmux::Capture(bool escapes) { return Command(std::string("capture-pane -p -N") + (escapes ? " -e" : "")); }

std::string Tmux::Display(const std::string& format) { return Command("display-message -p " + Quote(format)); }

bool Tmux::WaitFor(const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (Capture().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace tarnwick::testing
