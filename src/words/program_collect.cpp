#include "words/program_collect.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "base/failure.h"
#include "base/number_text.h"
#include "base/text.h"
#include "console/glyphs.h"
#include "state/file_names.h"
#include "words/declared_names.h"
#include "words/include_line.h"
#include "words/include_resolver.h"
#include "words/line_reader.h"
#include "words/program_status.h"
#include "words/reserved_words.h"
#include "words/scanner.h"

namespace tarnwick {
namespace {

// Why an include could not be read, in the words of the message of the
// failure that a read the system refuses raises (failure 57).
constexpr std::string_view kReadRefused = "Device I/O error";

class ProgramReader {
 public:
  ProgramReader(RunState& rs, int64_t line_limit)
      : rs_(rs), program_(*rs.Program), sep_(probe_.Separator()), line_limit_(line_limit) {
    Files& files = rs.files();
    search_.push_back(files.WorkingDirectory());
    for (const std::string& dir : rs.IncludeDirectories) {
      const std::string path = files.HostPath(dir);
      if (!path.empty()) search_.push_back(path);
    }
    search_ = DistinctDirectories(probe_, search_);
    list_known_ = probe_.Probe(files.HostPath(rs.ListFileName), &list_identity_) != native::EntryKind::kMissing;
  }

  void Run() {
    Files& files = rs_.files();
    ProgramFile main;
    main.written = rs_.SourceFileName;
    main.path = files.HostPath(rs_.SourceFileName);
    main.identity = files.Identity(kSourceFile);
    main.bytes = files.Length(kSourceFile);
    BytesToRead(main.bytes);
    program_.files.push_back(std::move(main));
    being_read_.push_back(0);
    if (program_.files[0].identity != native::FileIdentity{}) read_[program_.files[0].identity] = 0;
    // The main file is read as the run without /i reads its source: to its
    // end, a pipe or a device as well. Not an include, it cannot be left
    // out: too many lines for it end the run.
    if (!ReadFile(0, kSourceFile, rs_.SourceSize <= 0, LineReader::kNoByteLimit)) {
      RunFailure failure;
      failure.ErrorNumber = failure::kOverflow;
      failure.ErrorAddress = place::kProgramLineNumber;
      failure.FileName = rs_.SourceFileName;
      throw failure;
    }
  }

 private:
  // Reads the file's lines and the includes among them, at most
  // `byte_limit` bytes of it. False, with the file still open, when it has
  // more lines than line_limit_: reading stops there.
  bool ReadFile(size_t file, int number, bool slow, int64_t byte_limit) {
    Files& files = rs_.files();
    LineReader reader(files, number, [&] { rs_.host.Present(); }, slow, &program_.memory);
    reader.LimitTo(byte_limit);
    int64_t line = 0;
    // The status line names the file as titles name it.
    const std::string shown_name = Cp437FromUtf8(BaseName(program_.files[file].path));
    Segment(file);
    status_.Update(line, program_.words_found);
    status_.Name(shown_name);
    while (!reader.AtEnd()) {
      // One line more than a file may have: reading stops before it.
      if (++line > line_limit_) return false;
      const std::string_view text = reader.ReadLine();
      Scan(text, line);
      status_.Update(line, program_.words_found);
      // Only a line as written can include: a piece cut from a long line
      // may start inside a comment or a string.
      const bool written_line = reader.StartsWrittenLine(text);
      if (cut_name_) {
        // The include line before held the start of a name and no closing
        // quote: when this piece goes on with that line, the name ran past
        // the line's first piece and no file is read for it.
        if (!written_line) NotRead(IncludeLine{*cut_name_}, "its name runs past the line's 255-byte piece", file, line - 1);
        cut_name_.reset();
      }
      if (!written_line) continue;
      if (const auto include = FindInclude(text)) {
        Include(*include, file, line);
        Segment(file);
        status_.Update(line, program_.words_found);
        status_.Name(shown_name);
      } else if (text.size() == LineReader::kMaxLineLength) {
        if (const auto start = UnclosedIncludeName(text)) cut_name_ = std::string(*start);
      }
    }
    cut_name_.reset();
    ProgramFile& f = program_.files[file];
    // Read up to its size at opening: whether it had more by then is asked
    // of one byte more, without waiting for one to come (a file of the
    // system's, such as those under /proc, shows a size of 0 whatever it
    // holds, and some of them never end).
    if (reader.EndedAtLimit()) {
      char more = 0;
      f.cut_off = files.ReadWithoutWaiting(number, &more, 1) > 0;
    }
    files.Close(number);
    f.lines = line;
    program_.lines_read += line;
    program_.total_bytes += f.bytes;
    program_.longest_line = std::max(program_.longest_line, static_cast<uint32_t>(line));
    return true;
  }

  // What the program held before an include was read.
  struct Held {
    size_t files, not_read, repeated, segments, occurrences, words, depth;
    std::pair<uint32_t, size_t> last_segment;
    int64_t lines_read, words_found, word_bytes, total_bytes;
    uint32_t longest_line;
  };

  Held Holding() const {
    const WholeProgram& p = program_;
    return Held{p.files.size(),
                p.not_read.size(),
                p.repeated.size(),
                p.segment_starts.size(),
                p.occurrences.size(),
                p.words.size(),
                being_read_.size(),
                p.segment_starts.empty() ? std::pair<uint32_t, size_t>{} : p.segment_starts.back(),
                p.lines_read,
                p.words_found,
                p.word_bytes,
                p.total_bytes,
                p.longest_line};
  }

  // Everything that reading an include added is taken back: its words and
  // their occurrences, and the files it included, with all that they
  // added. The program is then as if the include had never been read, and
  // a later include of one of those files reads it.
  void TakeBack(const Held& held) {
    WholeProgram& p = program_;
    for (auto it = read_.begin(); it != read_.end();) {
      it = it->second >= held.files ? read_.erase(it) : std::next(it);
    }
    p.files.erase(p.files.begin() + static_cast<std::ptrdiff_t>(held.files), p.files.end());
    p.not_read.erase(p.not_read.begin() + static_cast<std::ptrdiff_t>(held.not_read), p.not_read.end());
    p.repeated.erase(p.repeated.begin() + static_cast<std::ptrdiff_t>(held.repeated), p.repeated.end());
    being_read_.resize(held.depth);
    // Of the segments, only the last can have changed since (it is dropped
    // when it holds nothing): the ones before it stand as they were.
    auto& starts = p.segment_starts;
    if (held.segments > 0) {
      starts.resize(std::min(starts.size(), held.segments - 1));
      starts.push_back(held.last_segment);
    } else {
      starts.clear();
    }
    p.occurrences.TakeBackTo(held.occurrences);
    if (p.marked) p.marks.resize(held.occurrences);
    p.words.TakeBackTo(held.words);
    p.lines_read = held.lines_read;
    p.words_found = held.words_found;
    p.word_bytes = held.word_bytes;
    p.total_bytes = held.total_bytes;
    p.longest_line = held.longest_line;
  }

  // A failure raised while the include at `path` was read, by the reading
  // of that file itself: the system refused a read of it.
  static bool OwnReadFailure(const RunFailure& failure, const std::string& path) {
    return failure.ErrorNumber == failure::kDeviceIoError && !failure.FileWritten && failure.FileName == path;
  }

  // A file of `bytes` is about to be read: a program that has come to so
  // many bytes has its tables in a large page from now on.
  void BytesToRead(int64_t bytes) {
    bytes_to_read_ += bytes;
    if (bytes_to_read_ >= ProgramMemory::kLargePageFrom) program_.memory.UseLargePage();
  }

  // The occurrences from here on are the file's.
  void Segment(size_t file) {
    // Keeps starts strictly ascending, with neighbours of different files. If file 0 has 5
    // occurrences, file 1 adds 3 and file 0 resumes, the entries are (0,0), (1,5), (0,8). Had file
    // 1 added none, its (1,5) would be popped and file 0's first segment would simply continue.
    auto& starts = program_.segment_starts;
    const size_t here = program_.occurrences.size();
    if (!starts.empty() && starts.back().second == here) starts.pop_back();  // nothing in the last one
    if (!starts.empty() && starts.back().first == file) return;
    starts.emplace_back(static_cast<uint32_t>(file), here);
  }

  void Scan(std::string_view text, int64_t line) {
    if (program_.marked) return ScanMarked(text, line);
    const ScannedWords found = ScanLineWords(text, room_.data(), ends_.data(), DialectOf(rs_));
    // Before its words are looked up: a name is a name on the line that
    // declares it.
    if (rs_.DialectFlag) NoteDeclarations(text, found.words);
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

  // The reserved words the line declares as names are not reserved from
  // here on. (Read in one pass, a whole program cannot take back what it
  // left out before: a word the program uses before it declares it is
  // listed from its declaration on.)
  void NoteDeclarations(std::string_view text, size_t words) {
    const auto word_at = [this](size_t k) {
      const size_t from = k == 0 ? 0 : PaddedSize(ends_[k - 1]);
      return std::string_view(room_.data() + from, ends_[k] - from);
    };
    declarations_.Read(text, words, word_at, declared_);
    if (declared_.empty()) return;
    NoteDeclaredReservedNames(declared_, rs_.DeclaredReservedNames, &added_);
    for (const std::string& key : added_) program_.words.Declare(key);
    added_.clear();
  }

  // Scan with marks of use (/m): each occurrence kept gets its mark. Kept
  // out of line, so that the reading loop of a run without marks is built
  // as it is without it.
  [[gnu::noinline]] void ScanMarked(std::string_view text, int64_t line) {
    const ScannedWords found = ScanLineWordSpans(text, room_.data(), ends_.data(), spans_.data(), DialectOf(rs_));
    if (rs_.DialectFlag) NoteDeclarations(text, found.words);
    program_.words_found += static_cast<int64_t>(found.words);
    size_t start = 0;
    for (size_t i = 0; i < found.words; ++i) {
      texts_[i] = WordText{room_.data() + start, ends_[i] - start};
      start = PaddedSize(ends_[i]);
    }
    marks_ = {};
    DecideMarks(text, spans_.data(), texts_.data(), found.words, rs_.DialectFlag, marks_.data());
    Occurrences& occurrences = program_.occurrences;
    ProgramWords& words = program_.words;
    for (size_t i = 0; i < found.words; ++i) {
      const uint32_t id = words.InternPadded(texts_[i].view());
      if (words.Reserved(id)) continue;
      occurrences.Add(Occurrence{id, static_cast<uint32_t>(line)});
      program_.marks.push_back(marks_[i]);
    }
    program_.word_bytes += static_cast<int64_t>(found.bytes);
  }

  void NotRead(const IncludeLine& include, std::string reason, size_t from, int64_t line,
               std::string opening_reason = {}) {
    program_.not_read.push_back(
        IncludeNotRead{std::string(include.name), std::move(reason), from, line, std::move(opening_reason)});
  }

  // Whether the file of `identity` is not read for the include: it is the
  // list file (a file not read), or a file read already (included again).
  bool Refused(const native::FileIdentity& identity, const IncludeLine& include, size_t from, int64_t line) {
    if (list_known_ && identity == list_identity_) {
      NotRead(include, "the list file", from, line);
      return true;
    }
    const auto it = read_.find(identity);
    if (it == read_.end()) return false;
    const bool cycle = std::find(being_read_.begin(), being_read_.end(), it->second) != being_read_.end();
    program_.repeated.push_back(IncludeRepeated{it->second, from, line, cycle});
    return true;
  }

  void Include(const IncludeLine& include, size_t from, int64_t line) {
    // "" and "   " alike name no file: the blanks that pad a name are
    // dropped, and nothing is left to look for.
    if (include.name.find_first_not_of(' ') == std::string_view::npos) {
      return NotRead(include, "not found: the name is blank", from, line);
    }
    const Resolution found = resolver_.Resolve(include.name, DirectoryOf(program_.files[from].path, sep_), search_);
    switch (found.outcome) {
      case Resolution::Outcome::kDrive: return NotRead(include, "not found: no drive letters here", from, line);
      case Resolution::Outcome::kNotFound: return NotRead(include, "not found", from, line);
      case Resolution::Outcome::kNotRegular: {
        const bool directory = found.kind == native::EntryKind::kDirectory;
        return NotRead(include, directory ? "a directory" : "not a regular file", from, line,
                       NotOpenedReason(directory ? OpenFailure::kDirectory : OpenFailure::kNotRegular));
      }
      case Resolution::Outcome::kFound: break;
    }
    if (Refused(found.identity, include, from, line)) return;
    const int depth = static_cast<int>(being_read_.size());
    if (depth > kMaxIncludeDepth) {
      return NotRead(include, "nested more than " + std::to_string(kMaxIncludeDepth) + " deep", from, line);
    }
    const int number = kIncludeFileBase + depth;
    Files& files = rs_.files();
    if (!files.OpenInputPath(number, found.path)) {
      return NotRead(include, "cannot be opened", from, line, NotOpenedReason(files.WhyNotOpened()));
    }
    // The file opened is known by the identity of its handle. When that is
    // not the one looked at (the name given to another file in between),
    // the guards are asked again, about the file opened.
    const native::FileIdentity identity = files.Identity(number);
    if (identity != found.identity && Refused(identity, include, from, line)) {
      files.Close(number);
      return;
    }
    const Held held = Holding();
    std::string failed;
    try {
      ProgramFile f;
      f.written = std::string(include.name);
      f.path = found.path;
      f.identity = identity;
      f.bytes = files.Length(number);
      BytesToRead(f.bytes);
      f.from_file = from;
      f.from_line = line;
      const size_t index = program_.files.size();
      program_.files.push_back(std::move(f));
      read_[identity] = index;
      being_read_.push_back(index);
      // An include is read only up to the size it had when it was opened,
      // so that one another program goes on writing, or one that never
      // ends, is not read for ever.
      if (ReadFile(index, number, false, program_.files[index].bytes)) {
        being_read_.pop_back();
        return;
      }
      failed = "more than " + GroupThousands(std::to_string(line_limit_)) + " lines";
    } catch (const RunFailure& failure) {
      // Only the system's refusal to read this very file is its own
      // failure; every other one, an include's below it included (that one
      // is its own include's), ends the run as ever.
      if (!OwnReadFailure(failure, found.path)) throw;
      failed = "cannot be read: " + std::string(kReadRefused);
    }
    // The include is not read: nothing of it is kept, not even the lines
    // before the failure. A file is in the list whole or not at all, so
    // the list never holds a part of a file that the summary counts as not
    // read, and every name in it comes from a file in the table of files
    // read.
    files.Close(number);
    TakeBack(held);
    NotRead(include, std::move(failed), from, line);
  }

  struct IdentityOrder {
    bool operator()(const native::FileIdentity& a, const native::FileIdentity& b) const {
      return a.device != b.device ? a.device < b.device : a.file < b.file;
    }
  };

  RunState& rs_;
  WholeProgram& program_;
  SystemProbe probe_;
  IncludeResolver resolver_{probe_};
  const char sep_;
  const int64_t line_limit_;
  std::vector<std::string> search_;
  native::FileIdentity list_identity_;
  bool list_known_ = false;
  std::map<native::FileIdentity, size_t, IdentityOrder> read_;
  std::vector<size_t> being_read_;
  int64_t bytes_to_read_ = 0;
  // The start of the name of the line piece just read, when it was an
  // include but for the closing quote and filled the piece.
  std::optional<std::string> cut_name_;
  ProgramStatusLine status_{rs_, Pass::kCollecting};
  DeclaredNameReader declarations_;
  std::vector<std::string_view> declared_;
  std::vector<std::string> added_;
  // Room for the words of one line and their ends (LineReader's lines are
  // at most 255 bytes).
  std::array<char, RoomForWords(LineReader::kMaxLineLength)> room_{};
  std::array<uint16_t, LineReader::kMaxLineLength / 2 + 1> ends_{};
  // With marks of use: where each word of the line stands, its text and
  // its mark.
  std::array<WordSpan, LineReader::kMaxLineLength / 2 + 1> spans_{};
  std::array<WordText, LineReader::kMaxLineLength / 2 + 1> texts_{};
  std::array<uint8_t, LineReader::kMaxLineLength / 2 + 1> marks_{};
};

// The parts of a path, normalised: "." and empty parts dropped, and ".."
// taking back the part before it, so that "sub/../util.inc" is "util.inc".
// A ".." with nothing before it to take back (a path above the directory
// it starts from) stays.
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

// A count beyond the number of parts takes them all; two of a, b, c give "b\c".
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
  // A name in UTF-8 is shown by its code page 437 characters, as the
  // titles show the source's name, and upper-cased by the same rule.
  for (const ProgramFile& f : files) parts.push_back(PathParts(Cp437FromUtf8(f.path)));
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
  // Only letter case left between them (util.inc and UTIL.INC in one
  // directory): each keeps its upper-case label and adds the same parts as
  // they are spelt, in brackets: "UTIL.INC (util.inc)", "UTIL.INC (UTIL.INC)".
  std::map<std::string, size_t> count;
  for (const ProgramFile& f : files) ++count[f.label];
  for (size_t i = 0; i < files.size(); ++i) {
    ProgramFile& f = files[i];
    if (count[f.label] > 1) f.label += " (" + LastParts(parts[i], shown[i]) + ")";
  }
  // Still the same: names that differ only in characters code page 437
  // lacks (shown alike as "?"). Those are shown by their paths as they
  // stand, byte for byte.
  count.clear();
  for (const ProgramFile& f : files) ++count[f.label];
  for (ProgramFile& f : files) {
    if (count[f.label] > 1) f.label = f.path;
  }
}

void CollectProgram(RunState& rs) { CollectProgramUpTo(rs, kMaxLinesOfAFile); }

void CollectProgramUpTo(RunState& rs, int64_t line_limit) {
  rs.Program = std::make_shared<WholeProgram>();
  rs.Program->words.SetDialect(DialectOf(rs));
  rs.Program->marked = rs.MarksFlag;
  rs.CollectStart = rs.host.TimeOfDay();
  ProgramReader(rs, line_limit).Run();
  AssignFileLabels(rs.Program->files);
  rs.CollectEnd = rs.host.TimeOfDay();
}

}  // namespace tarnwick
