#include "words/program_collect.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "words/include_line.h"
#include "words/include_resolver.h"
#include "words/line_reader.h"
#include "words/program_status.h"
#include "words/scanner.h"

namespace tarnwick {
namespace {

class ProgramReader {
 public:
  explicit ProgramReader(RunState& rs) : rs_(rs), program_(*rs.Program), sep_(probe_.Separator()) {
    Files& files = rs.files();
    search_.push_back(files.WorkingDirectory());
    for (const std::string& dir : rs.IncludeDirectories) {
      const std::string path = files.HostPath(dir);
      if (!path.empty()) search_.push_back(path);
    }
    list_known_ = probe_.Probe(files.HostPath(rs.ListFileName), &list_identity_) != native::EntryKind::kMissing;
  }

  void Run() {
    Files& files = rs_.files();
    ProgramFile main;
    main.written = rs_.SourceFileName;
    main.path = files.HostPath(rs_.SourceFileName);
    probe_.Probe(main.path, &main.identity);
    main.bytes = files.Length(kSourceFile);
    BytesToRead(main.bytes);
    program_.files.push_back(std::move(main));
    being_read_.push_back(0);
    if (program_.files[0].identity != native::FileIdentity{}) read_[program_.files[0].identity] = 0;
    ReadFile(0, kSourceFile, rs_.SourceSize <= 0);
  }

 private:
  void ReadFile(size_t file, int number, bool slow) {
    Files& files = rs_.files();
    LineReader reader(files, number, [&] { rs_.host.Present(); }, slow, &program_.memory);
    int64_t line = 0;
    Segment(file);
    status_.Update(line, program_.words_found);
    status_.Name(BaseNameOf(program_.files[file].path));
    while (!reader.AtEnd()) {
      ++line;
      // Line numbers are printed as 32-bit signed numbers.
      if (line > std::numeric_limits<int32_t>::max()) RaiseFailure(failure::kOutOfMemory, place::kProgramLineNumber);
      const std::string_view text = reader.ReadLine();
      Scan(text, line);
      status_.Update(line, program_.words_found);
      if (const auto include = FindInclude(text)) {
        Include(*include, file, line);
        Segment(file);
        status_.Update(line, program_.words_found);
        status_.Name(BaseNameOf(program_.files[file].path));
      }
    }
    files.Close(number);
    ProgramFile& f = program_.files[file];
    f.lines = line;
    program_.lines_read += line;
    program_.total_bytes += f.bytes;
    program_.longest_line = std::max(program_.longest_line, static_cast<uint32_t>(line));
  }

  // A file of `bytes` is about to be read: a program that has come to so
  // many bytes has its tables in a large page from now on.
  void BytesToRead(int64_t bytes) {
    bytes_to_read_ += bytes;
    if (bytes_to_read_ >= ProgramMemory::kLargePageFrom) program_.memory.UseLargePage();
  }

  // The occurrences from here on are the file's.
  void Segment(size_t file) {
    auto& starts = program_.segment_starts;
    const size_t here = program_.occurrences.size();
    if (!starts.empty() && starts.back().second == here) starts.pop_back();  // nothing in the last one
    if (!starts.empty() && starts.back().first == file) return;
    starts.emplace_back(static_cast<uint32_t>(file), here);
  }

  void Scan(std::string_view text, int64_t line) {
    const ScannedWords found = ScanLineWords(text, room_.data(), ends_.data());
    program_.words_found += static_cast<int64_t>(found.words);
    Occurrences& occurrences = program_.occurrences;
    ProgramWords& words = program_.words;
    size_t start = 0;
    for (size_t i = 0; i < found.words; ++i) {
      const size_t end = ends_[i];
      const std::string_view word(room_.data() + start, end - start);
      start = PaddedSize(end);  // the next word starts after this one's padding
      const uint32_t id = words.InternPadded(word);
      if (!words.Reserved(id)) occurrences.Add(Occurrence{id, static_cast<uint32_t>(line)});
    }
    // Apart from words_found: added together, the two counts would be read
    // back as one from where the scanner's answer was just stored in two.
    program_.word_bytes += static_cast<int64_t>(found.bytes);
  }

  void NotRead(const IncludeLine& include, std::string reason, size_t from, int64_t line) {
    program_.not_read.push_back(IncludeNotRead{std::string(include.name), std::move(reason), from, line});
  }

  void Include(const IncludeLine& include, size_t from, int64_t line) {
    const Resolution found =
        ResolveInclude(probe_, include.name, DirectoryOf(program_.files[from].path, sep_), search_);
    switch (found.outcome) {
      case Resolution::Outcome::kDrive: return NotRead(include, "not found: no drive letters here", from, line);
      case Resolution::Outcome::kNotFound: return NotRead(include, "not found", from, line);
      case Resolution::Outcome::kNotRegular:
        return NotRead(include, found.kind == native::EntryKind::kDirectory ? "a directory" : "not a regular file",
                       from, line);
      case Resolution::Outcome::kFound: break;
    }
    if (list_known_ && found.identity == list_identity_) return NotRead(include, "the list file", from, line);
    if (const auto it = read_.find(found.identity); it != read_.end()) {
      const bool cycle = std::find(being_read_.begin(), being_read_.end(), it->second) != being_read_.end();
      program_.repeated.push_back(IncludeRepeated{it->second, from, line, cycle});
      return;
    }
    const int depth = static_cast<int>(being_read_.size());
    if (depth > kMaxIncludeDepth) {
      return NotRead(include, "nested more than " + std::to_string(kMaxIncludeDepth) + " deep", from, line);
    }
    const int number = kIncludeFileBase + depth;
    Files& files = rs_.files();
    if (!files.OpenInputPath(number, found.path)) return NotRead(include, "cannot be opened", from, line);
    ProgramFile f;
    f.written = std::string(include.name);
    f.path = found.path;
    f.identity = found.identity;
    f.bytes = files.Length(number);
    BytesToRead(f.bytes);
    f.from_file = from;
    f.from_line = line;
    const size_t index = program_.files.size();
    program_.files.push_back(std::move(f));
    read_[found.identity] = index;
    being_read_.push_back(index);
    ReadFile(index, number, false);
    being_read_.pop_back();
  }

  std::string BaseNameOf(const std::string& path) const {
    const size_t last = path.find_last_of(sep_ == '/' ? std::string_view("/") : std::string_view("/\\:"));
    return last == std::string::npos ? path : path.substr(last + 1);
  }

  struct IdentityOrder {
    bool operator()(const native::FileIdentity& a, const native::FileIdentity& b) const {
      return a.device != b.device ? a.device < b.device : a.file < b.file;
    }
  };

  RunState& rs_;
  WholeProgram& program_;
  SystemProbe probe_;
  const char sep_;
  std::vector<std::string> search_;
  native::FileIdentity list_identity_;
  bool list_known_ = false;
  std::map<native::FileIdentity, size_t, IdentityOrder> read_;
  std::vector<size_t> being_read_;
  int64_t bytes_to_read_ = 0;
  ProgramStatusLine status_{rs_, Pass::kCollecting};
  // Room for the words of one line and their ends (LineReader's lines are
  // at most 255 bytes).
  std::array<char, RoomForWords(LineReader::kMaxLineLength)> room_{};
  std::array<uint16_t, LineReader::kMaxLineLength / 2 + 1> ends_{};
};

std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

std::string LastParts(const std::vector<std::string>& parts, size_t count) {
  std::string label;
  for (size_t i = parts.size() - std::min(count, parts.size()); i < parts.size(); ++i) {
    if (!label.empty()) label += '\\';
    label += parts[i];
  }
  return label;
}

}  // namespace

void AssignFileLabels(std::vector<ProgramFile>& files) {
  std::vector<std::vector<std::string>> parts;
  std::vector<size_t> shown(files.size(), 1);
  for (const ProgramFile& f : files) parts.push_back(PathParts(f.path));
  for (;;) {
    std::map<std::string, std::vector<size_t>> by_label;
    for (size_t i = 0; i < files.size(); ++i) {
      files[i].label = UpperCase(LastParts(parts[i], shown[i]));
      by_label[files[i].label].push_back(i);
    }
    bool grew = false;
    for (const auto& [label, group] : by_label) {
      if (group.size() < 2) continue;
      for (const size_t i : group) {
        if (shown[i] < parts[i].size()) {
          ++shown[i];
          grew = true;
        }
      }
    }
    if (!grew) break;
  }
  // Only letter case left between them: the paths as they stand.
  std::map<std::string, size_t> count;
  for (const ProgramFile& f : files) ++count[f.label];
  for (ProgramFile& f : files) {
    if (count[f.label] > 1) f.label = f.path;
  }
}

void CollectProgram(RunState& rs) {
  rs.Program = std::make_shared<WholeProgram>();
  rs.CollectStart = rs.host.TimeOfDay();
  ProgramReader(rs).Run();
  AssignFileLabels(rs.Program->files);
  rs.CollectEnd = rs.host.TimeOfDay();
}

}  // namespace tarnwick
