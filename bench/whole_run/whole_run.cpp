// Whole runs of Tarnwick side by side with `ctags -x` on the same files.
//
//   tarnwick_whole_run [--runs N] [--tarnwick PATH] [--ctags PATH] [FILE ...]
//
// Without files it generates three sources that stress the word passes:
//
//   distinct   32,767 distinct names, one a line, in descending order, run
//              with /w:32767 (every sort pass has work, every word is an
//              entry of its own)
//   long       32,767 lines of 254 bytes, each a name, a string and a
//              comment (8 MB to read, few words)
//   short      32,767 short lines, comments and assignments taking turns
//   large      an 880 KB program of one file, run with /i
//   whole      a whole program of 1,000,000 lines (about 40 MB) in 50 files,
//              the main file including the 49 others, run with /i
//
// and any FILE named is measured as well (run without switches). Each input
// is run alternately by Tarnwick and by ctags, N times each (default 15),
// and the median CPU time (user + sys) and the median peak resident set of
// each are printed with the ratio of the CPU times. Both programs run with
// standard output to /dev/null, which is not a terminal, so Tarnwick makes
// none of its one-second pauses: a run takes milliseconds of wall time, and
// the default of 15 runs on four inputs takes a few seconds.
//
// The CPU times come from the kernel's accounting of each child (wait4),
// whose total of user and system time is exact; on a machine with other
// work the medians still wander by a millisecond or so between runs.
//
// It is a measurement, never a test: it prints figures and ends with status
// 0 whatever the ratio is.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string label;
  fs::path file;
  std::vector<std::string> switches;  // Tarnwick's only
};

struct Sample {
  double cpu_ms;
  long peak_kb;
};

// Runs the program in `directory` with standard input from /dev/null and
// standard output and error to /dev/null; returns its CPU time and peak
// resident set. Exits when the program cannot be started.
Sample RunOnce(const std::vector<std::string>& command, const fs::path& directory) {
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd < 0) _exit(126);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("wait4");
    std::exit(2);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) >= 126) {
    std::fprintf(stderr, "cannot run %s\n", command[0].c_str());
    std::exit(2);
  }
  const auto ms = [](const struct timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A name made of letters from a number: distinct numbers give distinct
// names, and a greater number gives a name later in the alphabet.
std::string Name(int number, int letters) {
  std::string name(static_cast<size_t>(letters), 'A');
  for (int i = letters - 1; i >= 0 && number > 0; --i) {
    name[static_cast<size_t>(i)] = static_cast<char>('A' + number % 26);
    number /= 26;
  }
  return "V" + name;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

std::vector<Input> GenerateInputs(const fs::path& directory) {
  constexpr int kLines = 32767;
  std::vector<Input> inputs;

  std::string distinct;
  for (int i = kLines - 1; i >= 0; --i) distinct += Name(i, 4) + "\r\n";
  WriteFile(directory / "distinct.bas", distinct);
  inputs.push_back({"32,767 distinct names, descending, /w:32767", directory / "distinct.bas", {"/w:32767"}});

  std::string long_lines;
  for (int i = 0; i < kLines; ++i) {
    std::string line = Name(i % 500, 6) + " = \"" + std::string(60, 's') + "\" ' ";
    line += std::string(254 - line.size(), 'c');
    long_lines += line + "\r\n";
  }
  WriteFile(directory / "long.bas", long_lines);
  inputs.push_back({"32,767 lines of 254 bytes", directory / "long.bas", {}});

  std::string short_lines;
  for (int i = 0; i < kLines; ++i) {
    short_lines += i % 2 == 0 ? "' note " + std::to_string(i) + "\r\n"
                              : Name(i % 300, 2) + " = " + Name(i % 7, 1) + " + 1\r\n";
  }
  WriteFile(directory / "short.bas", short_lines);
  inputs.push_back({"32,767 short lines", directory / "short.bas", {}});

  // Whole programs, run with /i: an 880 KB program of one file, and one of
  // 1,000,000 lines (about 40 MB) in 50 files, the main file including
  // the 49 others. ctags reads only the main file of the second; its
  // figure is given for scale, not as a match.
  const auto program_line = [](int k) {
    return "  " + Name(k % 3000, 4) + " = " + Name((k * 7) % 3000, 4) + " + Calc(" + std::to_string(k % 97) +
           ") ' note\r\n";
  };
  std::string one_file;
  while (one_file.size() < 880 * 1024) one_file += program_line(static_cast<int>(one_file.size() / 40));
  WriteFile(directory / "large.bas", one_file);
  inputs.push_back({"880 KB program, /i", directory / "large.bas", {"/i"}});

  constexpr int kProgramFiles = 50;
  constexpr int kProgramLines = 1000000;
  constexpr int kFileLines = kProgramLines / kProgramFiles;
  std::string main_file;
  for (int f = 1; f < kProgramFiles; ++f) main_file += "$INCLUDE \"whole" + std::to_string(f) + ".inc\"\r\n";
  for (int k = kProgramFiles - 1; k < kFileLines; ++k) main_file += program_line(k);
  WriteFile(directory / "whole.bas", main_file);
  for (int f = 1; f < kProgramFiles; ++f) {
    std::string include;
    for (int k = 0; k < kFileLines; ++k) include += program_line(f * kFileLines + k);
    WriteFile(directory / ("whole" + std::to_string(f) + ".inc"), include);
  }
  inputs.push_back({"1,000,000 lines in 50 files, /i", directory / "whole.bas", {"/i"}});
  return inputs;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: tarnwick_whole_run [--runs N] [--tarnwick PATH] [--ctags PATH] [FILE ...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  std::string tarnwick = "tarnwick";
  std::string ctags = "ctags";
  std::vector<fs::path> files;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if ((arg == "--runs" || arg == "--tarnwick" || arg == "--ctags") && a + 1 < argc) {
      const std::string value = argv[++a];
      if (arg == "--runs") runs = std::max(1, std::atoi(value.c_str()));
      if (arg == "--tarnwick") tarnwick = value;
      if (arg == "--ctags") ctags = value;
    } else if (!arg.empty() && arg[0] == '-') {
      Usage();
    } else {
      files.push_back(fs::absolute(arg));
    }
  }
  // A path with a directory in it is taken from where the benchmark was
  // started; the runs themselves happen in a scratch directory.
  if (tarnwick.find('/') != std::string::npos) tarnwick = fs::absolute(tarnwick).string();
  if (ctags.find('/') != std::string::npos) ctags = fs::absolute(ctags).string();

  char pattern[] = "/tmp/tarnwick-whole-run-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  const fs::path scratch = pattern;
  std::vector<Input> inputs = GenerateInputs(scratch);
  for (const fs::path& file : files) inputs.push_back({file.filename().string(), file, {}});

  std::printf("%d runs each, median CPU (user + sys) and peak RSS\n\n", runs);
  std::printf("%-44s %10s %10s %7s %11s %11s\n", "input", "tarnwick", "ctags -x", "ratio", "RSS tw", "RSS ctags");
  for (const Input& input : inputs) {
    // Both run on a copy in the scratch directory, so Tarnwick's list file
    // and defaults file land there and a user's directory gets nothing new.
    const fs::path copy = scratch / ("run-" + input.file.filename().string());
    fs::copy_file(input.file, copy, fs::copy_options::overwrite_existing);
    std::vector<std::string> tarnwick_command = {tarnwick, copy.filename().string()};
    tarnwick_command.insert(tarnwick_command.end(), input.switches.begin(), input.switches.end());
    const std::vector<std::string> ctags_command = {ctags, "-x", "--language-force=Basic", copy.string()};

    RunOnce(tarnwick_command, scratch);  // creates the defaults file; not counted
    std::vector<double> tw_cpu, ct_cpu;
    std::vector<long> tw_rss, ct_rss;
    for (int r = 0; r < runs; ++r) {
      const Sample t = RunOnce(tarnwick_command, scratch);
      const Sample c = RunOnce(ctags_command, scratch);
      tw_cpu.push_back(t.cpu_ms);
      tw_rss.push_back(t.peak_kb);
      ct_cpu.push_back(c.cpu_ms);
      ct_rss.push_back(c.peak_kb);
    }
    const double tw = Median(tw_cpu);
    const double ct = Median(ct_cpu);
    std::printf("%-44s %8.1f ms %8.1f ms %7.2f %8ld KB %8ld KB\n", input.label.c_str(), tw, ct,
                ct > 0 ? tw / ct : 0.0, Median(tw_rss), Median(ct_rss));
    std::fflush(stdout);
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return 0;
}
