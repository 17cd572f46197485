// Whole runs of Tarnwick side by side with `ctags -x` on the same files.
//
//   tarnwick_whole_run [--runs N] [--tarnwick PATH] [--ctags PATH] [FILE ...]
//   tarnwick_whole_run --write DIR
//
// Without files it generates three sources that stress the word passes:
//
//   distinct   32,767 distinct names, one a line, in descending order, run
//              with /w:32767 (every sort pass has work, every word is an
//              entry of its own)
//   long       32,767 lines of 254 bytes, each a name, a string and a
//              comment (8 MB to read, few words)
//   short      32,767 short lines, comments and assignments taking turns
//   program    an 880 KB program of about 19,800 lines in a main file and
//              four INClude files, run with /i (ctags reads all five)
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
// The peak resident set is the program's own: the high-water mark of the
// memory of the image exec'd (VmHWM in /proc/PID/status), read while the
// child is stopped on its way out. wait4's ru_maxrss cannot give it: a
// child made by fork starts with the resident set of the benchmark
// itself, and exec keeps the larger of the two, so every program would
// show at least the benchmark's own few megabytes.
//
// With --write it only generates the sources into DIR, for a profiler.
//
// It is a measurement, never a test: it prints figures and ends with status
// 0 whatever the ratio is.
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string label;
  fs::path file;
  std::vector<std::string> switches;  // Tarnwick's only
  // The files ctags reads (the whole program's); empty: `file` alone.
  std::vector<fs::path> ctags_files = {};
};

struct Sample {
  double cpu_ms;
  long peak_kb;
};

// The high-water mark of the resident set of process `pid`, in KB, from
// the VmHWM line of its status; -1 when it cannot be read.
long PeakOfProcess(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      long kb = -1;
      fields >> kb;
      return kb;
    }
  }
  return -1;
}

// Runs the program in `directory` with standard input from /dev/null and
// standard output and error to /dev/null; returns its CPU time and peak
// resident set. The child is traced only to be stopped once, as it exits,
// where its peak is read; any signal it gets is passed on to it. Exits
// when the program cannot be started or traced.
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
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  long peak_kb = -1;
  bool traced = false;  // the stop after exec was seen and the exit stop asked for
  for (;;) {
    if (wait4(child, &status, 0, &usage) < 0) {
      std::perror("wait4");
      std::exit(2);
    }
    if (!WIFSTOPPED(status)) break;  // exited, or ended by a signal
    int pass_on = 0;
    if (!traced && WSTOPSIG(status) == SIGTRAP) {
      // Stopped after the exec: from now on stopped only as it exits.
      if (ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT)) != 0) {
        std::perror("ptrace");
        std::exit(2);
      }
      traced = true;
    } else if (WSTOPSIG(status) == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
      peak_kb = PeakOfProcess(child);
    } else {
      pass_on = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(pass_on)));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) >= 125) {
    std::fprintf(stderr, "cannot run %s\n", command[0].c_str());
    std::exit(2);
  }
  const auto ms = [](const struct timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return {ms(usage.ru_utime) + ms(usage.ru_stime), peak_kb};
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

// A small fixed pseudo-random sequence, so that every run of the
// benchmark generates the same program.
class Dice {
 public:
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state_ >> 33);
  }
  size_t Below(size_t n) { return Next() % n; }
  template <typename T>
  const T& Pick(const std::vector<T>& from) { return from[Below(from.size())]; }

 private:
  uint64_t state_ = 20261220;
};

// A Power-BASIC program of about 880 KB and 19,800 lines, written the way
// real programs are: a main file with four INClude files in the four
// spellings (#INCLUDE, #INCLUDE ONCE, $INCLUDE and the comment form), and
// in each file procedures of mixed statements (LOCAL and DIM, assignments
// with calls, IF blocks, FOR loops, SELECT CASE, PRINT with strings, DATA),
// full-line and trailing comments, and names made of two or three parts
// with type suffixes: about 6,000 distinct ones, some shared by the
// whole program, most local to a procedure. Returns each file's name and
// bytes, the main file first.
std::vector<std::pair<std::string, std::string>> RealisticProgram() {
  const std::vector<std::string> parts = {
      "Customer", "Buffer", "Count", "Index", "Total", "Window", "Handle", "Name",   "File",   "Line",
      "Record",   "Item",   "Page",  "Text",  "Char",  "Pos",    "Size",   "Len",    "Key",    "Value",
      "Row",      "Col",    "Temp",  "Result", "Flag", "Ptr",    "Rect",   "Menu",   "Dialog", "Error",
      "Status",   "Order",  "Price", "Stock", "Date",  "Time",   "Field",  "Column", "Report", "Printer",
      "Font",     "Color",  "Brush", "Pen",   "Mode",  "Level",  "Start",  "Stop",   "Next",   "Prev"};
  const std::vector<std::string> verbs = {"Get",  "Set",   "Show", "Read",  "Write", "Draw", "Init", "Free",
                                          "Calc", "Find",  "Load", "Save",  "Check", "Make", "Open", "Close",
                                          "Sort", "Print", "Edit", "Clear", "Parse", "Build"};
  const std::vector<std::string> suffixes = {"", "", "", "%", "&", "&", "$", "!", "#", "??"};
  const std::vector<std::string> types = {"LONG", "INTEGER", "STRING", "DWORD", "DOUBLE", "ASCIIZ * 64"};
  const std::vector<std::string> phrases = {
      "the record is written back before the next one is read", "keep the old value for the undo",
      "only when the window is visible",                          "TODO: check the return code",
      "the printer wants a form feed here",                       "bounds were checked by the caller",
      "see the note at the top of the file",                      "convert to the internal units"};
  const std::vector<std::string> messages = {
      "Cannot open the customer file: ", "Total of the order: ", "Press any key to go on", "Page ",
      "Error in line ",                  "Saving, please wait...", "Name: ", "No records found for "};

  Dice dice;
  const auto name = [&](int part_count, bool suffix) {
    std::string n;
    for (int i = 0; i < part_count; ++i) n += dice.Pick(parts);
    if (dice.Below(4) == 0) n = "lp" + n;
    return suffix ? n + dice.Pick(suffixes) : n;
  };
  std::vector<std::string> globals;
  for (int i = 0; i < 1500; ++i) globals.push_back("g" + name(2, true));
  std::vector<std::string> procedures;
  for (int i = 0; i < 700; ++i) procedures.push_back(dice.Pick(verbs) + name(2, false));
  std::vector<std::string> constants;
  for (int i = 0; i < 400; ++i) {
    std::string c = "%" + name(2, false);
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    constants.push_back(c);
  }

  const auto procedure = [&](std::string& out) {
    std::vector<std::string> locals;
    for (size_t i = 0, n = 3 + dice.Below(8); i < n; ++i) locals.push_back(name(1 + static_cast<int>(dice.Below(3)), true));
    const auto some = [&] {
      switch (dice.Below(5)) {
        case 0: return dice.Pick(globals);
        case 1: return dice.Pick(constants);
        default: return dice.Pick(locals);
      }
    };
    const bool function = dice.Below(3) == 0;
    out += "'------------------------------------------------------------------\r\n";
    out += "' " + dice.Pick(phrases) + "\r\n";
    out += std::string(function ? "FUNCTION " : "SUB ") + dice.Pick(procedures) + " (BYVAL " + locals[0] +
           ", " + locals[1] + ") AS LONG\r\n";
    out += "  LOCAL " + locals[2] + " AS " + dice.Pick(types) + ", " + dice.Pick(locals) + " AS " +
           dice.Pick(types) + "\r\n";
    for (size_t i = 0, n = 10 + dice.Below(30); i < n; ++i) {
      switch (dice.Below(12)) {
        case 0:
          out += "  IF " + some() + " > " + std::to_string(dice.Below(1000)) + " AND " + some() + " <> " +
                 some() + " THEN\r\n    " + some() + " = " + dice.Pick(procedures) + "(" + some() + ", " +
                 some() + ")\r\n  ELSE\r\n    " + some() + " = 0 ' " + dice.Pick(phrases) + "\r\n  END IF\r\n";
          break;
        case 1:
          out += "  FOR " + locals[0] + " = 1 TO UBOUND(" + some() + "())\r\n    " + some() + " = " + some() +
                 " + " + some() + "(" + locals[0] + ") * " + std::to_string(dice.Below(100)) + "\r\n  NEXT " +
                 locals[0] + "\r\n";
          break;
        case 2:
          out += "  PRINT \"" + dice.Pick(messages) + "\"; " + some() + "; \" \"; STR$(" + some() + ")\r\n";
          break;
        case 3: out += "  ' " + dice.Pick(phrases) + "\r\n"; break;
        case 4:
          out += "  SELECT CASE " + some() + "\r\n    CASE " + dice.Pick(constants) + "\r\n      CALL " +
                 dice.Pick(procedures) + "(" + some() + ")\r\n    CASE ELSE\r\n      " + some() +
                 " = -1\r\n  END SELECT\r\n";
          break;
        case 5:
          out += "  DATA " + std::to_string(dice.Below(500)) + ", \"" + dice.Pick(messages) + "\", " +
                 std::to_string(dice.Below(9)) + "\r\n";
          break;
        case 6:
          out += "  " + some() + " = MID$(" + some() + ", " + std::to_string(1 + dice.Below(40)) + ", LEN(" +
                 some() + ")) + \"" + dice.Pick(messages) + "\"\r\n";
          break;
        case 7: out += "  CALL " + dice.Pick(procedures) + "(" + some() + ", " + some() + ", VARPTR(" + some() + "))\r\n"; break;
        default:
          out += "  " + some() + " = " + some() + " + " + some() + " * " + std::to_string(dice.Below(256)) +
                 " ' " + dice.Pick(phrases) + "\r\n";
      }
    }
    out += function ? "  FUNCTION = " + some() + "\r\nEND FUNCTION\r\n\r\n" : "END SUB\r\n\r\n";
  };

  std::vector<std::pair<std::string, std::string>> files = {
      {"orders.bas",
       "' Orders: the main program\r\n#COMPILE EXE\r\n#INCLUDE \"winapi.inc\"\r\n#INCLUDE ONCE \"consts.inc\"\r\n"
       "$INCLUDE \"tools.inc\"\r\n'$INCLUDE: 'screens.bi'\r\n\r\n"},
      {"winapi.inc", "' Declarations\r\n"},
      {"consts.inc", "' Constants\r\n"},
      {"tools.inc", "' Tools\r\n"},
      {"screens.bi", "' Screens\r\n"}};
  for (const std::string& c : constants) files[2].second += c + " = " + std::to_string(dice.Below(65536)) + "\r\n";
  for (size_t i = 0; i < 600; ++i) {
    files[1].second += "DECLARE FUNCTION " + dice.Pick(procedures) + " LIB \"USER32.DLL\" ALIAS \"" +
                       dice.Pick(verbs) + "\" (BYVAL " + name(1, false) + " AS DWORD) AS LONG\r\n";
  }
  for (const std::string& g : globals) files[0].second += "GLOBAL " + g + "\r\n";
  // The rest in procedures, shared out among the files in turn: half to
  // the main file.
  const std::vector<size_t> turns = {0, 0, 0, 3, 3, 4};
  size_t total = 0;
  for (const auto& file : files) total += file.second.size();
  for (size_t turn = 0; total < 880 * 1024; ++turn) {
    std::string& out = files[turns[turn % turns.size()]].second;
    const size_t before = out.size();
    procedure(out);
    total += out.size() - before;
  }
  return files;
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

  // Whole programs, run with /i. First an 880 KB program of about 19,800
  // lines as real ones are written: a main file and four INClude files,
  // procedures of mixed statements, comments, strings and DATA, and some
  // 6,000 distinct names (see RealisticProgram). ctags reads all five files.
  {
    const std::vector<std::pair<std::string, std::string>> program = RealisticProgram();
    std::vector<fs::path> all;
    for (const auto& [name, text] : program) {
      WriteFile(directory / name, text);
      all.push_back(directory / name);
    }
    inputs.push_back({"880 KB program in 5 files, /i", all.front(), {"/i"}, all});
  }

  // Then 1,000,000 lines (about 40 MB) in 50 files, the main file
  // including the 49 others. ctags reads all 50.
  const auto program_line = [](int k) {
    return "  " + Name(k % 3000, 4) + " = " + Name((k * 7) % 3000, 4) + " + Calc(" + std::to_string(k % 97) +
           ") ' note\r\n";
  };
  constexpr int kProgramFiles = 50;
  constexpr int kProgramLines = 1000000;
  constexpr int kFileLines = kProgramLines / kProgramFiles;
  std::string main_file;
  for (int f = 1; f < kProgramFiles; ++f) main_file += "$INCLUDE \"whole" + std::to_string(f) + ".inc\"\r\n";
  for (int k = kProgramFiles - 1; k < kFileLines; ++k) main_file += program_line(k);
  WriteFile(directory / "whole.bas", main_file);
  std::vector<fs::path> whole = {directory / "whole.bas"};
  for (int f = 1; f < kProgramFiles; ++f) {
    std::string include;
    for (int k = 0; k < kFileLines; ++k) include += program_line(f * kFileLines + k);
    whole.push_back(directory / ("whole" + std::to_string(f) + ".inc"));
    WriteFile(whole.back(), include);
  }
  inputs.push_back({"1,000,000 lines in 50 files, /i", whole.front(), {"/i"}, whole});
  return inputs;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: tarnwick_whole_run [--runs N] [--tarnwick PATH] [--ctags PATH] [FILE ...]\n"
               "       tarnwick_whole_run --write DIR\n");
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
    if (arg == "--write" && a + 1 < argc) {
      const fs::path directory = argv[++a];
      fs::create_directories(directory);
      for (const Input& input : GenerateInputs(directory)) std::printf("%s: %s\n", input.label.c_str(), input.file.c_str());
      return 0;
    }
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
    std::vector<std::string> ctags_command = {ctags, "-x", "--language-force=Basic", copy.string()};
    for (size_t f = 1; f < input.ctags_files.size(); ++f) ctags_command.push_back(input.ctags_files[f].string());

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
    std::printf("%-44s %8.3f ms %8.3f ms %7.2f %8ld KB %8ld KB\n", input.label.c_str(), tw, ct,
                ct > 0 ? tw / ct : 0.0, Median(tw_rss), Median(ct_rss));
    std::fflush(stdout);
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return 0;
}
