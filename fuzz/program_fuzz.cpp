// Feeds arbitrary bytes through a whole-program run (/i) over files made
// from them, on the real file system, confined to a scratch directory.
//
// The input is cut at its first 0 bytes into the setup and the texts of
// main.bas, a.inc, B.INC, sub/c.inc, inc/d.inc and sub/a.inc; the last
// takes the rest of the input, 0 bytes included. A file whose part is
// missing does not exist. The setup's letters:
//
//   p u s b w l   the switches /p, /u, /s, /bw, /w:7 and /l:2;
//   i             /i:inc, the directory that holds d.inc;
//   r             /i:inc;sub;inc;. (search directories named again);
//   f             /i:fifo.inc;loop.inc;dir.inc;none (search directories
//                 that are a FIFO, a link loop, a directory and nothing);
//   o             main.tw, the list, holds an old list before the run;
//   q             Q is pressed at the echo's pauses, which stops the echo;
//   c and digits  n: files chain/1.inc to chain/n.inc (n at most 40), each
//                 including the next and the last 1.inc again, so that a
//                 text including chain\1.inc nests n deep and closes a cycle;
//   v and digits  n: words.inc holds n lines (n at most 30,000) of names of its
//                 own, "W1 = 1" and so on, so that the word table grows;
//   x and digits  k: each text is repeated k times (each held to 512 KiB), so
//                 that small inputs make programs of the size from which
//                 the tables take a large page, and long entries.
//
// Beside them there are always dir.inc (a directory holding x.inc),
// fifo.inc (a FIFO), loop.inc (a link to itself), ring1.inc and ring2.inc
// (links to each other), dangling.inc (a link to nothing), tarnwick.def
// (the defaults), and with a.inc also link.inc (a link to it) and hard.inc
// (a second name of it). The include lines come from the texts: the seeds
// in program_corpus/ and the words in program.dict name all of these, a
// file that is not there, the list, the main file, and names that leave
// the scratch directory or start at the root.
//
// The run is "main.bas /i" and the switches on the test host, whose files
// are confined to the scratch directory, with the current directory there
// too while it runs: names are relative to it, as when a user runs the
// program, and the whole-program reading, which asks the real file system
// what a name is, meets only the files made here (a name that leaves the
// scratch directory may be looked at, never opened). The FIFO is never
// opened: kinds are told by stat, and an include is opened only as a
// regular file, without waiting.
//
// Every run must end with an exit status of 0, 1 or 3. With 0 or 3 the
// screen shows "Tarnwick finished."; the list is complete (its last line
// is "Cross-Ref, MAIN.TW," with the list's own size, then a form feed and
// Ctrl-Z); the summary's "Files read:" rows name regular files in the
// scratch directory, each file once, each with its size in bytes, and
// "Program, N files," adds them up; there is a "Files not read:" part
// exactly when the status is 3, when the screen says "Not read:" too
// (unless the list's echo has scrolled it away). With 1 the failure is one
// the program raised (not a stray exception) and the list is empty, or the
// old list it was. Every file, directory and link in
// the scratch directory but the list is as it was before; nothing appears
// outside it (its parent, the current directory and the root are listed
// before and after); and where the input's bytes reach the final screen
// (the names of includes not read, the list's echo), it reaches a terminal
// or a pipe as glyphs and the frame's own sequences only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

constexpr int kLongestChain = 40;
constexpr int kMostWords = 30000;
constexpr size_t kLargestText = size_t{512} << 10;
const char* const kTextFiles[] = {"main.bas", "a.inc", "B.INC", "sub/c.inc", "inc/d.inc", "sub/a.inc"};
const std::string kDefaults = "5,.7\r\n";
const std::string kOldList = "\r\n12-19-2026   Tarnwick Cross-Reference List   10:00:00\r\n";
const std::string kListName = "main.tw";

struct ProgramRun {
  std::string command = "main.bas /i";
  std::vector<std::pair<std::string, std::string>> texts;  // name, bytes
  int chain = 0;
  int words = 0;
  bool echo = false;
  bool old_list = false;
  bool stop_echo = false;
};

// The decimal digits after setup[at], held to `most`; `at` moves past them.
int Number(const std::string& setup, size_t& at, int most) {
  int n = 0;
  while (at + 1 < setup.size() && setup[at + 1] >= '0' && setup[at + 1] <= '9') {
    n = std::min(n * 10 + (setup[++at] - '0'), most);
  }
  return n;
}

ProgramRun Split(const std::string& input) {
  ProgramRun run;
  size_t at = input.find('\0');
  const std::string setup = input.substr(0, at);
  for (const char* name : kTextFiles) {
    if (at == std::string::npos) break;
    const bool last = name == kTextFiles[std::size(kTextFiles) - 1];
    const size_t end = last ? std::string::npos : input.find('\0', at + 1);
    run.texts.emplace_back(name, input.substr(at + 1, end == std::string::npos ? end : end - at - 1));
    at = end;
  }
  for (size_t i = 0; i < setup.size(); ++i) {
    switch (setup[i]) {
      case 'p': run.command += " /p"; break;
      case 'u': run.command += " /u"; break;
      case 's':
        run.command += " /s";
        run.echo = true;
        break;
      case 'b': run.command += " /bw"; break;
      case 'w': run.command += " /w:7"; break;
      case 'l': run.command += " /l:2"; break;
      case 'i': run.command += " /i:inc"; break;
      case 'r': run.command += " /i:inc;sub;inc;."; break;
      case 'f': run.command += " /i:fifo.inc;loop.inc;dir.inc;none"; break;
      case 'o': run.old_list = true; break;
      case 'q': run.stop_echo = true; break;
      case 'c': run.chain = Number(setup, i, kLongestChain); break;
      case 'v': run.words = Number(setup, i, kMostWords); break;
      case 'x': {
        const size_t times = static_cast<size_t>(Number(setup, i, static_cast<int>(kLargestText)));
        for (auto& file : run.texts) {
          std::string& text = file.second;
          if (text.empty() || times < 2) continue;
          const std::string once = text;
          for (size_t k = 1; k < std::min(times, kLargestText / once.size()); ++k) text += once;
        }
        break;
      }
      default: break;
    }
  }
  return run;
}

void Make(const ProgramRun& run, const fs::path& at) {
  for (const char* dir : {"sub", "inc", "dir.inc"}) fs::create_directory(at / dir);
  Put(at / "dir.inc" / "x.inc", "X = 1\r\n");
  Put(at / "tarnwick.def", kDefaults);
  for (const auto& [name, bytes] : run.texts) Put(at / name, bytes);
  if (::mkfifo((at / "fifo.inc").c_str(), 0600) != 0) std::abort();
  fs::create_symlink("loop.inc", at / "loop.inc");
  fs::create_symlink("ring2.inc", at / "ring1.inc");
  fs::create_symlink("ring1.inc", at / "ring2.inc");
  fs::create_symlink("nowhere.inc", at / "dangling.inc");
  if (fs::exists(at / "a.inc")) {
    fs::create_symlink("a.inc", at / "link.inc");
    fs::create_hard_link(at / "a.inc", at / "hard.inc");
  }
  if (run.chain > 0) {
    fs::create_directory(at / "chain");
    for (int k = 1; k <= run.chain; ++k) {
      const int next = k < run.chain ? k + 1 : 1;
      Put(at / "chain" / (std::to_string(k) + ".inc"),
          "CHAIN" + std::to_string(k) + " = 1\r\n$INCLUDE \"" + std::to_string(next) + ".inc\"\r\n");
    }
  }
  if (run.words > 0) {
    std::string text;
    for (int k = 1; k <= run.words; ++k) text += "W" + std::to_string(k) + " = " + std::to_string(k) + "\r\n";
    Put(at / "words.inc", text);
  }
  if (run.old_list) Put(at / kListName, kOldList);
}

// Everything below `root` as it stands: each path with what it is, a
// link's target, a file's bytes. Links are not followed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    std::string what = "other";
    if (fs::is_symlink(status)) {
      what = "link to " + fs::read_symlink(it->path(), error).string();
    } else if (fs::is_directory(status)) {
      what = "directory";
    } else if (fs::is_fifo(status)) {
      what = "FIFO";
    } else if (fs::is_regular_file(status)) {
      what = "file " + Get(it->path());
    }
    entries[it->path().lexically_relative(root).string()] = what;
  }
  if (error) std::abort();
  return entries;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
    const size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

// A figure of the summary ("1,234", however wide); a broken one aborts.
int64_t Figure(const std::string& text) {
  int64_t n = 0;
  bool digits = false;
  for (const char c : text) {
    if (c == ',') continue;
    if (c < '0' || c > '9') std::abort();
    n = n * 10 + (c - '0');
    digits = true;
  }
  if (!digits) std::abort();
  return n;
}

// The index of the line that is exactly `text`; aborts when there is none.
size_t LineAt(const std::vector<std::string>& lines, const std::string& text) {
  const auto it = std::find(lines.begin(), lines.end(), text);
  if (it == lines.end()) std::abort();
  return static_cast<size_t>(it - lines.begin());
}

// The list of a run that ended with 0 or 3: complete, and its summary
// true to the files it names, which all lie in `scratch`, the current
// directory.
void CheckList(const std::string& list, bool some_not_read, const fs::path& scratch) {
  // The last line holds the list's own size; a form feed and Ctrl-Z end it.
  const std::string tail = " bytes\r\n\f\x1a";
  if (list.size() < tail.size() || list.compare(list.size() - tail.size(), tail.size(), tail) != 0) std::abort();
  const std::vector<std::string> lines = Lines(list.substr(0, list.size() - tail.size() + 6));
  const std::string& last = lines.back();
  if (last.rfind("Cross-Ref, MAIN.TW,", 0) != 0) std::abort();
  const std::vector<std::string> last_words = Words(last);
  if (last_words.size() != 6 || last_words[3] != "size:" ||
      Figure(last_words[4]) != static_cast<int64_t>(list.size())) {
    std::abort();
  }

  // "Files read:", a heading, then a row for each file up to a blank line:
  // its label (on a line of its own when it is too long for its column),
  // lines, bytes, and its path with where it was included.
  size_t at = LineAt(lines, "Files read:") + 2;
  std::set<std::pair<dev_t, ino_t>> identities;
  int64_t files = 0;
  int64_t bytes = 0;
  for (; at < lines.size() && !lines[at].empty(); ++at) {
    std::vector<std::string> row = Words(lines[at]);
    if (row.size() == 1 && at + 1 < lines.size()) {
      const std::vector<std::string> rest = Words(lines[++at]);
      row.insert(row.end(), rest.begin(), rest.end());
    }
    if (row.size() < 5 || row[3].empty() || row[3].back() != ',') std::abort();
    const std::string path = row[3].substr(0, row[3].size() - 1);
    const fs::path reached = fs::weakly_canonical(fs::absolute(path));
    const auto [inside, rest] = std::mismatch(scratch.begin(), scratch.end(), reached.begin(), reached.end());
    if (inside != scratch.end()) std::abort();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) std::abort();
    if (!identities.insert({st.st_dev, st.st_ino}).second) std::abort();  // each file is read once
    if (Figure(row[2]) != static_cast<int64_t>(st.st_size)) std::abort();
    ++files;
    bytes += st.st_size;
  }
  if (files == 0) std::abort();

  const bool not_read_part = std::find(lines.begin(), lines.end(), "Files not read:") != lines.end();
  if (not_read_part != some_not_read) std::abort();

  // "Program,  N files,   File size:   bytes bytes"
  const auto program = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.rfind("Program, ", 0) == 0; });
  if (program == lines.end()) std::abort();
  const std::vector<std::string> program_words = Words(*program);
  if (program_words.size() != 7 || program_words[2] != "files," || Figure(program_words[1]) != files ||
      Figure(program_words[5]) != bytes) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ProgramRun run = Split(std::string(reinterpret_cast<const char*>(data), size));

  Scratch& scratch = TheScratch();
  static const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  static const std::set<std::string> root_before = Listing("/");
  static const std::set<std::string> home_before = Listing(fs::current_path());
  if (home < 0) std::abort();
  for (const auto& entry : fs::directory_iterator(scratch.path)) fs::remove_all(entry.path());
  Make(run, scratch.path);
  std::map<std::string, std::string> before = Snapshot(scratch.path);

  if (::chdir(scratch.path.c_str()) != 0) std::abort();
  tarnwick::testing::FakeHost host(".");
  if (run.stop_echo) host.answers.assign(64, 'Q');
  const int status = host.Run({run.command});
  if (::fchdir(home) != 0) std::abort();

  if (status != 0 && status != 1 && status != 3) std::abort();
  const std::string list = Get(scratch.path / kListName);
  if (status == 1) {
    if (ShowsStrayFailure(host.screen())) std::abort();
    if (!list.empty() && !(run.old_list && list == kOldList)) std::abort();
  } else {
    const std::string screen = host.screen().PlainText();
    if (screen.find("Tarnwick finished.") == std::string::npos) std::abort();
    // The echo of the list scrolls the closing screen past them.
    if (status == 3 && !run.echo && screen.find("Not read:") == std::string::npos) std::abort();
    if (::chdir(scratch.path.c_str()) != 0) std::abort();
    CheckList(list, status == 3, fs::canonical(scratch.path));
    if (::fchdir(home) != 0) std::abort();
  }

  std::map<std::string, std::string> after = Snapshot(scratch.path);
  before.erase(kListName);
  after.erase(kListName);
  if (after != before) std::abort();
  if (Listing(scratch.outer.path()) != std::set<std::string>{"scratch"}) std::abort();
  if (Listing("/") != root_before || Listing(fs::current_path()) != home_before) std::abort();

  // The input's bytes reach the final screen as the names of includes not
  // read and in the list's echo; only then is the screen's output checked,
  // and only at 80 x 25 (the run target checks the other sizes): drawing
  // it takes more time than the rest of a run.
  if (status != 0 || run.echo) tarnwick::fuzzing::CheckScreenOutput(host.screen(), false);
  return 0;
}
