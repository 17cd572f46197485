#include "console/files.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "console/native_file.h"
#include "run/failure.h"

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

  void Write(std::string_view text) override {
    owner->Write(number, text);
  }
  void EndLine() override { owner->Write(number, "\r\n"); }
  int Column() const override { return column; }
  int Width() const override { return 32767; }
};

namespace {

constexpr size_t kOutputBufferSize = 1 << 16;

}  // namespace

Files::Files(std::string working_directory) : working_directory_(std::move(working_directory)) {}

Files::~Files() { CloseAllQuietly(); }

std::string Files::HostPath(const std::string& name) const {
  return native::HostPath(working_directory_, name);
}

bool Files::SameFile(const std::string& a, const std::string& b) const {
  return native::SamePath(HostPath(a), HostPath(b));
}

bool Files::OpenInput(int number, const std::string& name) {
  if (IsOpen(number) || name.empty()) return false;
  const native::Handle fd = native::OpenRead(HostPath(name));
  if (fd == native::kNoFile) return false;
  Adopt(number, fd, false, name);
  return true;
}

void Files::Adopt(int number, native::Handle fd, bool output, const std::string& name) {
  auto file = std::make_unique<OpenFile>();
  file->owner = this;
  file->number = number;
  file->fd = fd;
  file->output = output;
  file->name = name;
  if (output) file->buffer.reserve(kOutputBufferSize);
  open_[number] = std::move(file);
}

bool Files::OpenOutput(int number, const std::string& name) {
  if (IsOpen(number) || name.empty()) return false;
  // Open without truncating first: the file is emptied only once it is
  // known not to be a file that is open for reading.
  const native::Handle fd = native::OpenWrite(HostPath(name));
  if (fd == native::kNoFile) return false;
  for (const auto& [other_number, other] : open_) {
    if (!other->output && native::SameOpenFile(other->fd, fd)) {
      native::Close(fd, false);
      return false;
    }
  }
  if (native::IsRegular(fd) && !native::Truncate(fd)) {
    native::Close(fd, false);
    return false;
  }
  Adopt(number, fd, true, name);
  return true;
}

bool Files::IsOpen(int number) const { return open_.count(number) != 0; }

Files::OpenFile& Files::Get(int number) {
  auto it = open_.find(number);
  if (it == open_.end()) RaiseFailure(failure::kBadFileNumber);
  return *it->second;
}

const Files::OpenFile& Files::Get(int number) const {
  auto it = open_.find(number);
  if (it == open_.end()) RaiseFailure(failure::kBadFileNumber);
  return *it->second;
}

int64_t Files::Length(int number) { return native::Length(Get(number).fd); }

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
  do {
    if (!next(c) || c == 26) RaiseFailure(failure::kInputPastEnd);
  } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
  std::string field;
  do {
    field += static_cast<char>(c);
  } while (next(c) && c != ',' && c != ' ' && c != '\r' && c != '\n' && c != 26);
  if (c == ' ') {
    // Blanks after a number, and one comma after them, end it together.
    while (next(c) && c == ' ') {
    }
    if (c != ',' && file.buffer_pos > 0) --file.buffer_pos;
  } else if (c == '\r' && next(c) && c != '\n') {
    --file.buffer_pos;  // CR LF is one line end
  }

  // The whole field must be a decimal number: digits with an optional sign,
  // point and exponent ("5", ".7", "1e3"). Anything else is not a number.
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  ok = end == field.c_str() + field.size() && std::isfinite(value) &&
       field.find_first_of("xXpPnNiI") == std::string::npos;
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

void Files::Write(int number, std::string_view text) {
  OpenFile& file = Get(number);
  if (!file.output) RaiseFailure(failure::kBadFileNumber);
  for (char c : text) {
    file.buffer.push_back(c);
    if (c == '\n') {
      file.column = 1;
    } else if (c != '\r') {
      ++file.column;
    }
  }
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
  open_.erase(it);
  if (file->output) {
    try {
      Flush(*file);
    } catch (...) {
      native::Close(file->fd, false);
      throw;
    }
  }
  native::Close(file->fd, file->output);
}

void Files::CloseAll() {
  while (!open_.empty()) Close(open_.begin()->first);
}

void Files::CloseAllQuietly() noexcept {
  while (!open_.empty()) {
    try {
      Close(open_.begin()->first);
    } catch (...) {
      // Already reported, or being reported: the run is ending.
    }
  }
}

}  // namespace tarnwick
