#include "console/files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/failure.h"
#include "console/native_file.h"

namespace tarnwick {

struct Files::OpenFile final : LineSink {
  Files* owner = nullptr;
  int number = 0;
  native::Handle fd = native::kNoFile;
  bool output = false;
  std::string name;
  // Input: bytes read ahead for ReadNumber. Output: bytes not yet written.
  std::vector<char> buffer;
  size_t buffer_pos = 0;
  int64_t written = 0;
  int column = 1;
  // Written whole: the temporary path written to, and the path it takes
  // when it is complete. Empty for every other file.
  std::string whole_temp;
  std::string whole_final;

  void Write(std::string_view text) override { owner->Append(*this, text); }
  void EndLine() override { owner->Append(*this, "\r\n"); }
  int Column() const override { return column; }
  int Width() const override { return 32767; }
};

namespace {

// Output is handed to the system in pieces of about this size. The
// buffer has room for a little more, so the usual short texts that pass
// the mark are appended before the flush without growing it.
constexpr size_t kOutputBufferSize = 1 << 16;
constexpr size_t kOutputSlack = 512;
// A text at least this long is written at once instead of buffered.
constexpr size_t kDirectWriteSize = kOutputBufferSize / 2;

}  // namespace

Files::Files(std::string working_directory, bool confined)
    : working_directory_(std::move(working_directory)), confined_(confined) {}

Files::~Files() { CloseAllQuietly(); }

std::string Files::HostPath(const std::string& name) const {
  if (name.empty() || name[0] == '/') return {};
  std::string path = native::HostPath(working_directory_, name);
  return Inside(path) ? path : std::string();
}

// Whether the path lies below the working directory, once "." and ".." and
// the links that exist are resolved. Always true when not confined.
bool Files::Inside(const std::string& path) const {
  if (!confined_) return true;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path base = fs::weakly_canonical(fs::absolute(working_directory_, error), error);
  if (error) return false;
  const fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return false;
  auto b = base.begin();
  auto t = target.begin();
  for (; b != base.end(); ++b, ++t) {
    if (t == target.end() || *b != *t) return false;
  }
  return t != target.end() && !t->empty();
}

bool Files::SameFile(const std::string& a, const std::string& b) const {
  const std::string pa = HostPath(a);
  const std::string pb = HostPath(b);
  return !pa.empty() && !pb.empty() && native::SamePath(pa, pb);
}

bool Files::OpenInput(int number, const std::string& name) {
  const std::string path = HostPath(name);
  if (IsOpen(number) || path.empty()) return false;
  const native::Handle fd = native::OpenRead(path);
  if (fd == native::kNoFile) return false;
  Adopt(number, fd, false, name);
  return true;
}

bool Files::OpenInputPath(int number, const std::string& path) {
  if (IsOpen(number) || path.empty() || !Inside(path)) return false;
  const native::Handle fd = native::OpenRead(path);
  if (fd == native::kNoFile) return false;
  Adopt(number, fd, false, path);
  return true;
}

void Files::Adopt(int number, native::Handle fd, bool output, const std::string& name) {
  auto file = std::make_unique<OpenFile>();
  file->owner = this;
  file->number = number;
  file->fd = fd;
  file->output = output;
  file->name = name;
  if (output) file->buffer.reserve(kOutputBufferSize + kOutputSlack);
  if (number >= 0 && number < kQuickNumbers) quick_[static_cast<size_t>(number)] = file.get();
  open_[number] = std::move(file);
}

void Files::Forget(int number) {
  if (number >= 0 && number < kQuickNumbers) quick_[static_cast<size_t>(number)] = nullptr;
  open_.erase(number);
}

namespace {

// The first bytes of the regular file at `path`, which `written` holds
// open: read through a handle of its own, and only when that handle reaches
// the same file.
std::string FirstBytes(const std::string& path, native::Handle written) {
  const native::Handle reader = native::OpenRead(path);
  if (reader == native::kNoFile) return {};
  std::string head;
  if (native::SameOpenFile(reader, written)) {
    head.resize(Files::kHeadBytes);
    size_t got = 0;
    try {
      while (got < head.size()) {
        const size_t n = native::Read(reader, head.data() + got, head.size() - got);
        if (n == 0) break;
        got += n;
      }
    } catch (...) {
      got = 0;  // unreadable: nothing to recognise
    }
    head.resize(got);
  }
  native::Close(reader, false);
  return head;
}

}  // namespace

bool Files::OpenOutput(int number, const std::string& name, const MayEmpty& may_empty) {
  const std::string path = HostPath(name);
  if (IsOpen(number) || path.empty()) return false;
  // Open without truncating first: the file is emptied only once it is
  // known not to be a file that is open for reading, and (when asked) to
  // be one that may be emptied.
  const native::Handle fd = native::OpenWrite(path);
  if (fd == native::kNoFile) return false;
  auto refuse = [&] {
    native::Close(fd, false);
    return false;
  };
  for (const auto& [other_number, other] : open_) {
    if (!other->output && native::SameOpenFile(other->fd, fd)) return refuse();
  }
  if (native::IsRegular(fd)) {
    const int64_t length = native::Length(fd);
    if (may_empty && length > 0 && !may_empty(FirstBytes(path, fd))) return refuse();
    // An empty file is left alone: emptying it again would change nothing,
    // and some file systems take an emptied file as one being replaced and
    // write it out to disk at once when it is closed.
    if (length > 0 && !native::Truncate(fd)) return refuse();
  }
  Adopt(number, fd, true, name);
  return true;
}

bool Files::OpenOutputWhole(int number, const std::string& name) {
  const std::string path = HostPath(name);
  const std::string temp = HostPath(name + ".new");
  if (IsOpen(number) || path.empty() || temp.empty()) return false;
  const native::Handle fd = native::OpenWrite(temp);
  if (fd == native::kNoFile) return false;
  bool reaches_input = false;
  for (const auto& [other_number, other] : open_) {
    if (!other->output && native::SameOpenFile(other->fd, fd)) reaches_input = true;
  }
  // Only a regular file can take another name in one step.
  if (reaches_input || !native::IsRegular(fd) || !native::Truncate(fd)) {
    native::Close(fd, false);
    return false;
  }
  Adopt(number, fd, true, name);
  open_[number]->whole_temp = temp;
  open_[number]->whole_final = path;
  return true;
}

bool Files::IsOpen(int number) const { return open_.count(number) != 0; }

Files::OpenFile& Files::Get(int number) {
  if (number >= 0 && number < kQuickNumbers) {
    OpenFile* const file = quick_[static_cast<size_t>(number)];
    if (file == nullptr) RaiseFailure(failure::kBadFileNumber, place::kFileNotOpen);
    return *file;
  }
  auto it = open_.find(number);
  if (it == open_.end()) RaiseFailure(failure::kBadFileNumber, place::kFileNotOpenHigh);
  return *it->second;
}

const Files::OpenFile& Files::Get(int number) const {
  if (number >= 0 && number < kQuickNumbers) {
    const OpenFile* const file = quick_[static_cast<size_t>(number)];
    if (file == nullptr) RaiseFailure(failure::kBadFileNumber, place::kFileNotOpenRead);
    return *file;
  }
  auto it = open_.find(number);
  if (it == open_.end()) RaiseFailure(failure::kBadFileNumber, place::kFileNotOpenHighRead);
  return *it->second;
}

int64_t Files::Length(int number) { return native::Length(Get(number).fd); }

bool Files::IsRegular(int number) { return native::IsRegular(Get(number).fd); }

size_t Files::Read(int number, char* buffer, size_t size) {
  OpenFile& file = Get(number);
  // Bytes that ReadNumber looked at but did not use come first.
  size_t got = 0;
  while (got < size && file.buffer_pos < file.buffer.size()) buffer[got++] = file.buffer[file.buffer_pos++];
  if (got > 0) return got;
  return native::Read(file.fd, buffer, size);
}

double Files::ReadNumber(int number, bool& ok) {
  OpenFile& file = Get(number);
  auto next = [&](int& c) -> bool {
    if (file.buffer_pos == file.buffer.size()) {
      file.buffer.resize(512);
      file.buffer_pos = 0;
      const size_t n = native::Read(file.fd, file.buffer.data(), file.buffer.size());
      file.buffer.resize(n);
      if (n == 0) return false;
    }
    c = static_cast<unsigned char>(file.buffer[file.buffer_pos++]);
    return true;
  };
  int c = 0;
  size_t looked_at = 0;
  do {
    if (!next(c) || c == 26) RaiseFailure(failure::kInputPastEnd, place::kNumberPastEnd);
    if (++looked_at >= kNumberScanLimit) {
      ok = false;  // no number within reach
      return 0.0;
    }
  } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
  std::string field;
  bool too_long = false;
  do {
    if (field.size() < kLongestNumber) {
      field += static_cast<char>(c);
    } else {
      too_long = true;  // the rest of the field is passed over, not kept
    }
  } while (++looked_at < kNumberScanLimit && next(c) && c != ',' && c != ' ' && c != '\r' && c != '\n' &&
           c != 26);
  const bool cut_short = looked_at >= kNumberScanLimit;
  if (c == ' ') {
    // Blanks after a number, and one comma after them, end it together.
    while (++looked_at < kNumberScanLimit && next(c) && c == ' ') {
    }
    if (c != ',' && file.buffer_pos > 0) --file.buffer_pos;
  } else if (c == '\r' && next(c) && c != '\n') {
    --file.buffer_pos;  // CR LF is one line end
  }

  // The whole field must be a decimal number: digits with an optional sign,
  // point and exponent ("5", ".7", "1e3"). Anything else is not a number.
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  ok = !too_long && !cut_short && end == field.c_str() + field.size() &&
       std::isfinite(value) && field.find_first_of("xXpPnNiI") == std::string::npos;
  return ok ? value : 0.0;
}

void Files::Flush(OpenFile& file) {
  // The buffer is emptied even when the write fails, so it is not tried
  // again on the way out of the failure it reports.
  try {
    native::WriteAll(file.fd, file.buffer.data(), file.buffer.size());
  } catch (...) {
    file.buffer.clear();
    throw;
  }
  file.buffer.clear();
}

void Files::Write(int number, std::string_view text) { Append(Get(number), text); }

namespace {

// The column after `text` is written from `column`: a line feed starts a
// line at column 1, a carriage return takes no column, every other byte
// one.
int ColumnAfter(int column, std::string_view text) {
  const size_t last_feed = text.rfind('\n');
  if (last_feed != std::string_view::npos) {
    column = 1;
    text.remove_prefix(last_feed + 1);
  }
  const auto returns = std::count(text.begin(), text.end(), '\r');
  return column + static_cast<int>(text.size()) - static_cast<int>(returns);
}

}  // namespace

void Files::Append(OpenFile& file, std::string_view text) {
  if (!file.output) RaiseFailure(failure::kBadFileNumber, place::kWriteToInput);
  if (text.size() >= kDirectWriteSize) {
    // A large piece (the list writer hands over its lines so) goes to the
    // system as it stands, after whatever is buffered, without a copy.
    if (!file.buffer.empty()) Flush(file);
    native::WriteAll(file.fd, text.data(), text.size());
  } else {
    file.buffer.insert(file.buffer.end(), text.begin(), text.end());
  }
  file.column = ColumnAfter(file.column, text);
  file.written += static_cast<int64_t>(text.size());
  if (file.buffer.size() >= kOutputBufferSize) Flush(file);
}

void Files::WriteByte(int number, unsigned char byte) {
  const char c = static_cast<char>(byte);
  Write(number, std::string_view(&c, 1));
}

int64_t Files::BytesWritten(int number) const { return Get(number).written; }

LineSink& Files::Sink(int number) { return Get(number); }

void Files::Close(int number) {
  auto it = open_.find(number);
  if (it == open_.end()) return;
  std::unique_ptr<OpenFile> file = std::move(it->second);
  Forget(number);
  if (file->output) {
    try {
      Flush(*file);
    } catch (...) {
      native::Close(file->fd, false);
      if (!file->whole_temp.empty()) native::Remove(file->whole_temp);
      throw;
    }
  }
  if (file->whole_temp.empty()) {
    native::Close(file->fd, file->output);
    return;
  }
  try {
    native::Close(file->fd, true);
  } catch (...) {
    native::Remove(file->whole_temp);
    throw;
  }
  if (!native::Rename(file->whole_temp, file->whole_final)) {
    native::Remove(file->whole_temp);
    RaiseFailure(failure::kPathFileAccessError, place::kFileRename);
  }
}

void Files::CloseAll() {
  while (!open_.empty()) Close(open_.begin()->first);
}

void Files::CloseAllQuietly() noexcept {
  // A file being written whole that is still open on the way out of a run
  // is not complete: it never takes its name.
  for (auto it = open_.begin(); it != open_.end();) {
    if (it->second->whole_temp.empty()) {
      ++it;
      continue;
    }
    native::Close(it->second->fd, false);
    native::Remove(it->second->whole_temp);
    const int number = it->first;
    ++it;
    Forget(number);
  }
  while (!open_.empty()) {
    try {
      Close(open_.begin()->first);
    } catch (...) {
      // Already reported, or being reported: the run is ending.
    }
  }
}

}  // namespace tarnwick
