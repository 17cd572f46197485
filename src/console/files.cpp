#include "console/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "run/failure.h"

namespace tarnwick {

struct Files::OpenFile final : LineSink {
  Files* owner = nullptr;
  int number = 0;
  int fd = -1;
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

[[noreturn]] void RaiseForErrno(int error) {
  RaiseFailure(error == ENOSPC || error == EDQUOT ? failure::kDiskFull : failure::kDeviceIoError);
}

// An opening that a signal interrupts (a stop and continue while a FIFO
// waits for its writer, say) is tried again, not taken as a failure.
int OpenRetrying(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

Files::Files(std::string working_directory) : working_directory_(std::move(working_directory)) {}

Files::~Files() { CloseAllQuietly(); }

std::string Files::HostPath(const std::string& name) const {
  std::string path = name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (!path.empty() && path[0] != '/' && working_directory_ != ".") path = working_directory_ + "/" + path;
  return path;
}

bool Files::SameFile(const std::string& a, const std::string& b) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path pa = HostPath(a);
  const fs::path pb = HostPath(b);
  if (fs::exists(pa, error) && fs::exists(pb, error)) return fs::equivalent(pa, pb, error);
  const fs::path ca = fs::weakly_canonical(pa, error);
  if (error) return false;
  const fs::path cb = fs::weakly_canonical(pb, error);
  return !error && ca == cb;
}

bool Files::OpenInput(int number, const std::string& name) {
  if (IsOpen(number) || name.empty()) return false;
  const std::string path = HostPath(name);
  const int fd = OpenRetrying(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  Adopt(number, fd, false, name);
  return true;
}

void Files::Adopt(int number, int fd, bool output, const std::string& name) {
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
  const std::string path = HostPath(name);
  // Open without truncating first: the file is emptied only once it is
  // known not to be a file that is open for reading.
  const int fd = OpenRetrying(path, O_WRONLY | O_CREAT | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  for (const auto& [other_number, other] : open_) {
    struct stat other_st {};
    if (!other->output && ::fstat(other->fd, &other_st) == 0 && other_st.st_dev == st.st_dev &&
        other_st.st_ino == st.st_ino) {
      ::close(fd);
      return false;
    }
  }
  if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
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

int64_t Files::Length(int number) {
  OpenFile& file = Get(number);
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) RaiseForErrno(errno);
  return S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
}

size_t Files::Read(int number, char* buffer, size_t size) {
  OpenFile& file = Get(number);
  size_t got = 0;
  // Bytes that ReadNumber looked at but did not use come first.
  while (got < size && file.buffer_pos < file.buffer.size()) buffer[got++] = file.buffer[file.buffer_pos++];
  while (got < size) {
    const ssize_t n = ::read(file.fd, buffer + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseForErrno(errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > 0) break;
  }
  return got;
}

double Files::ReadNumber(int number, bool& ok) {
  OpenFile& file = Get(number);
  auto next = [&](int& c) -> bool {
    if (file.buffer_pos == file.buffer.size()) {
      file.buffer.resize(512);
      file.buffer_pos = 0;
      ssize_t n;
      do {
        n = ::read(file.fd, file.buffer.data(), file.buffer.size());
      } while (n < 0 && errno == EINTR);
      if (n < 0) RaiseForErrno(errno);
      file.buffer.resize(static_cast<size_t>(n));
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
  size_t done = 0;
  while (done < file.buffer.size()) {
    const ssize_t n = ::write(file.fd, file.buffer.data() + done, file.buffer.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      file.buffer.clear();
      RaiseForErrno(error);
    }
    done += static_cast<size_t>(n);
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
  int error = 0;
  if (file->output) {
    try {
      Flush(*file);
    } catch (...) {
      ::close(file->fd);
      throw;
    }
  }
  if (::close(file->fd) != 0 && file->output) error = errno;
  if (error != 0 && error != EINTR) RaiseForErrno(error);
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
