#include "console/files.h"

#include <algorithm>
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
  // Output: bytes not yet written.
  std::vector<char> buffer;
  int64_t written = 0;
  int column = 1;
  // Written whole: the temporary path written to, and the path it takes
  // when it is complete. Empty for every other file.
  std::string whole_temp;
  std::string whole_final;
  // Written whole, and handed to the disk itself before it takes its name
  // (the defaults file, which every later run reads). A list is only
  // handed to the system: its name then holds the old list or the new one
  // whole for every reader, and a sync on every run would cost more than
  // the run itself on a small program.
  bool sync = false;
  // Standard output: whatever it is, never emptied or cut back.
  bool standard_output = false;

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

// Runs a call on an open file; a failure it raises names the file, so
// that the report can say which file could not be read or written.
template <typename Call>
auto Naming(const std::string& name, bool output, Call call) -> decltype(call()) {
  try {
    return call();
  } catch (RunFailure& failure) {
    if (failure.FileName.empty()) {
      failure.FileName = name;
      failure.FileWritten = output;
    }
    throw;
  }
}

}  // namespace

Files::Files(std::string working_directory, bool confined)
    : working_directory_(std::move(working_directory)), confined_(confined) {}

Files::~Files() { CloseAllQuietly(); }

// A name that starts with a slash is a path from the root only when it
// holds a second slash and the text before that names an existing
// directory ("/home/jo/prog.bas", with a directory /home). Any other such
// name ("/x", "/p/u" with no directory /p) is a mistyped switch.
bool Files::FromTheRoot(const std::string& name) const {
  const size_t second = name.find('/', 1);
  if (second == std::string::npos || second == 1) return false;
  const std::string top = native::HostPath(working_directory_, name.substr(0, second));
  return Inside(top) && native::KindOf(top) == native::PathKind::kDirectory;
}

std::string Files::HostPath(const std::string& name) const {
  if (name.empty() || (name[0] == '/' && !FromTheRoot(name))) return {};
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

native::PathKind Files::KindOf(const std::string& name) const {
  // A directory at the root ("/home") is told as one, though it is never
  // opened as a file: the command line joins the slash after it.
  if (!name.empty() && name[0] == '/' && name.find('/', 1) == std::string::npos) {
    return FromTheRoot(name + "/") ? native::PathKind::kDirectory : native::PathKind::kNone;
  }
  const std::string path = HostPath(name);
  return path.empty() ? native::PathKind::kNone : native::KindOf(path);
}

bool Files::Free(int number) {
  if (number < 1 || number > kLargestNumber) return Fail(OpenFailure::kOther);
  return !IsOpen(number) || Fail(OpenFailure::kInUse);
}

bool Files::Fail(OpenFailure why) {
  why_not_opened_ = why;
  return false;
}

std::string Files::PathToOpen(const std::string& name) {
  const std::string path = HostPath(name);
  // A name a confined Files keeps out of reach is, for the run, a file
  // that is not there.
  if (path.empty()) why_not_opened_ = !name.empty() && name[0] == '/' ? OpenFailure::kSlashName : OpenFailure::kMissing;
  return path;
}

bool Files::OpenReading(int number, const std::string& path, const std::string& name, bool regular_only) {
  const native::Handle fd =
      regular_only ? native::OpenReadRegular(path, &why_not_opened_) : native::OpenRead(path, &why_not_opened_);
  if (fd == native::kNoFile) return false;
  Adopt(number, fd, false, name);
  return true;
}

bool Files::OpenInput(int number, const std::string& name) {
  if (!Free(number)) return false;
  const std::string path = PathToOpen(name);
  return !path.empty() && OpenReading(number, path, name, false);
}

bool Files::OpenInputPath(int number, const std::string& path) {
  if (!Free(number)) return false;
  if (path.empty() || !Inside(path)) return Fail(OpenFailure::kMissing);
  // Only a regular file is read as an include: a FIFO or a device is
  // never waited for.
  return OpenReading(number, path, path, true);
}

bool Files::OpenRegularInput(int number, const std::string& name) {
  if (!Free(number)) return false;
  const std::string path = PathToOpen(name);
  return !path.empty() && OpenReading(number, path, name, true);
}

Files::OpenFile& Files::Adopt(int number, native::Handle fd, bool output, const std::string& name) {
  auto file = std::make_unique<OpenFile>();
  file->owner = this;
  file->number = number;
  file->fd = fd;
  file->output = output;
  file->name = name;
  if (output) file->buffer.reserve(kOutputBufferSize + kOutputSlack);
  open_[static_cast<size_t>(number)] = std::move(file);
  return *open_[static_cast<size_t>(number)];
}

bool Files::ReachesInput(native::Handle fd) const {
  for (const auto& other : open_) {
    if (other && !other->output && native::SameOpenFile(other->fd, fd)) return true;
  }
  return false;
}

namespace {

// Up to kHeadBytes read from `reader`'s place on; none when a read fails
// (unreadable: nothing to recognise).
std::string ReadHead(native::Handle reader) {
  std::string head(Files::kHeadBytes, '\0');
  size_t got = 0;
  try {
    while (got < head.size()) {
      const size_t n = native::Read(reader, head.data() + got, head.size() - got);
      if (n == 0) break;
      got += n;
    }
  } catch (...) {
    got = 0;
  }
  head.resize(got);
  return head;
}

// The first bytes of the regular file at `path`, which `written` holds
// open: read through a handle of its own, and only when that handle reaches
// the same file.
std::string FirstBytes(const std::string& path, native::Handle written) {
  const native::Handle reader = native::OpenRead(path);
  if (reader == native::kNoFile) return {};
  std::string head;
  if (native::SameOpenFile(reader, written)) head = ReadHead(reader);
  native::Close(reader, false);
  return head;
}

}  // namespace

std::string Files::FirstBytesOf(int number) { return ReadHead(Get(number).fd); }

namespace {

// The file a regular file at `path` is replaced in: the file itself, also
// when `path` is a link to it. Empty for a link that points nowhere, which
// is written through as it stands.
std::string ReplacedPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  const fs::path target = fs::canonical(path, error);
  return error ? std::string() : target.string();
}

// A temporary file beside `path`, new: "<path>.new", or "<path>.new2" to
// "<path>.new9" when one of those is there (a file of the user's, or one
// a killed run left); its name in `temp`.
native::Handle CreateBeside(const std::string& path, std::string& temp) {
  for (int n = 1; n <= 9; ++n) {
    temp = path + ".new" + (n == 1 ? std::string() : std::to_string(n));
    OpenFailure why = OpenFailure::kNone;
    const native::Handle fd = native::CreateTemporary(temp, &why);
    if (fd != native::kNoFile) return fd;
    if (why != OpenFailure::kOther) break;  // not merely there already
  }
  temp.clear();
  return native::kNoFile;
}

}  // namespace

bool Files::OpenOutput(int number, const std::string& name, const MayEmpty& may_empty) {
  return OpenOutputAs(number, name, may_empty, false);
}

bool Files::TryOutput(const std::string& name, const MayEmpty& may_empty) {
  // Any free number will do; the file is never written.
  int number = kLargestNumber;
  while (number > 0 && IsOpen(number)) --number;
  if (!OpenOutputAs(number, name, may_empty, true)) return false;
  Discard(number);
  return true;
}

bool Files::OpenOutputAs(int number, const std::string& name, const MayEmpty& may_empty, bool trying) {
  if (!Free(number)) return false;
  if (name == kStandardOutput) {
    const native::Handle fd = native::OpenStandardOutput();
    if (fd == native::kNoFile) return Fail(OpenFailure::kOther);
    if (ReachesInput(fd)) {
      native::Close(fd, false);
      return Fail(OpenFailure::kInUse);
    }
    Adopt(number, fd, true, name).standard_output = true;
    return true;
  }
  const std::string path = PathToOpen(name);
  if (path.empty()) return false;
  // Open what is there without creating or emptying anything: the file is
  // replaced only once it is known not to be a file that is open for
  // reading, and (when asked) to be one that may be replaced.
  native::Handle fd = native::OpenWriteExisting(path, &why_not_opened_);
  if (fd == native::kNoFile && why_not_opened_ != OpenFailure::kMissing) {
    if (why_not_opened_ == OpenFailure::kOther) why_not_opened_ = OpenFailure::kCannotCreate;
    return false;
  }
  auto refuse = [&](OpenFailure why) {
    native::Close(fd, false);
    return Fail(why);
  };
  int64_t length = 0;
  if (fd != native::kNoFile) {
    if (ReachesInput(fd)) return refuse(OpenFailure::kInUse);
    // A device, a FIFO, the terminal: written as it stands.
    if (!native::IsRegular(fd)) {
      Adopt(number, fd, true, name);
      return true;
    }
    length = native::Length(fd);
    if (may_empty && length > 0 && !may_empty(FirstBytes(path, fd))) return refuse(OpenFailure::kKept);
    // Only tried: an existing regular file that may be written is all
    // there is to know, and nothing is made.
    if (trying) {
      Adopt(number, fd, true, name);
      return true;
    }
  }
  // A regular file, old or new, is written whole: under a temporary name
  // in its own directory, taking its name only when Close has written
  // every byte (see Close), so that a run that fails or is ended leaves
  // the old file as it was. Where no file can be made beside it (a
  // directory the user may not write in, though the old list may be
  // written), the file is written in place, as it always was.
  const std::string replaced = ReplacedPath(path);
  std::string temp;
  const native::Handle whole = replaced.empty() ? native::kNoFile : CreateBeside(replaced, temp);
  if (whole != native::kNoFile) {
    if (fd != native::kNoFile) {
      native::CopyPermissions(fd, whole);
      native::Close(fd, false);
    }
    OpenFile& file = Adopt(number, whole, true, name);
    file.whole_temp = temp;
    file.whole_final = replaced;
    return true;
  }
  if (fd == native::kNoFile) {
    fd = native::OpenWrite(path, &why_not_opened_);
    if (fd == native::kNoFile) return false;
    if (ReachesInput(fd)) return refuse(OpenFailure::kInUse);
  }
  // An empty file is left alone: emptying it again would change nothing,
  // and some file systems take an emptied file as one being replaced and
  // write it out to disk at once when it is closed.
  if (length > 0 && !native::Truncate(fd)) return refuse(OpenFailure::kCannotCreate);
  Adopt(number, fd, true, name);
  return true;
}

void Files::Discard(int number) {
  if (!IsOpen(number)) return;
  std::unique_ptr<OpenFile> file = std::move(open_[static_cast<size_t>(number)]);
  native::Close(file->fd, false);
  if (!file->whole_temp.empty()) native::Remove(file->whole_temp);
}

bool Files::OpenOutputWhole(int number, const std::string& name) {
  if (!Free(number)) return false;
  const std::string path = PathToOpen(name);
  if (path.empty()) return false;
  const std::string temp = PathToOpen(name + ".new");
  if (temp.empty()) return false;
  const native::Handle fd = native::OpenWrite(temp, &why_not_opened_);
  if (fd == native::kNoFile) {
    // Whatever stands in the way under the temporary name (a directory,
    // say), the file itself cannot be made there; only a refused
    // permission is said as it is.
    if (why_not_opened_ != OpenFailure::kDenied) why_not_opened_ = OpenFailure::kCannotCreate;
    return false;
  }
  // Only a regular file can take another name in one step.
  OpenFailure why = OpenFailure::kNone;
  if (ReachesInput(fd)) {
    why = OpenFailure::kInUse;
  } else if (!native::IsRegular(fd)) {
    why = OpenFailure::kCannotCreate;
  } else if (!native::Truncate(fd)) {
    why = OpenFailure::kCannotCreate;
  }
  if (why != OpenFailure::kNone) {
    native::Close(fd, false);
    return Fail(why);
  }
  OpenFile& file = Adopt(number, fd, true, name);
  file.whole_temp = temp;
  file.whole_final = path;
  file.sync = true;
  return true;
}

bool Files::IsOpen(int number) const {
  return number >= 1 && number <= kLargestNumber && open_[static_cast<size_t>(number)] != nullptr;
}

Files::OpenFile& Files::Get(int number) const {
  if (!IsOpen(number)) RaiseFailure(failure::kBadFileNumber, place::kFileNotOpen);
  return *open_[static_cast<size_t>(number)];
}

int64_t Files::Length(int number) {
  OpenFile& file = Get(number);
  return Naming(file.name, file.output, [&] { return native::Length(file.fd); });
}

bool Files::IsRegular(int number) { return native::IsRegular(Get(number).fd); }

native::FileIdentity Files::Identity(int number) { return native::IdentityOf(Get(number).fd); }

size_t Files::Read(int number, char* buffer, size_t size) {
  OpenFile& file = Get(number);
  return Naming(file.name, false, [&] { return native::Read(file.fd, buffer, size); });
}

size_t Files::ReadWithoutWaiting(int number, char* buffer, size_t size) {
  OpenFile& file = Get(number);
  return Naming(file.name, false, [&] { return native::ReadWithoutWaiting(file.fd, buffer, size); });
}

void Files::Flush(OpenFile& file) {
  // The buffer is emptied even when the write fails, so it is not tried
  // again on the way out of the failure it reports.
  try {
    Naming(file.name, true, [&] { native::WriteAll(file.fd, file.buffer.data(), file.buffer.size()); });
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
    Naming(file.name, true, [&] { native::WriteAll(file.fd, text.data(), text.size()); });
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
  if (!IsOpen(number)) return;
  const std::unique_ptr<OpenFile> file = std::move(open_[static_cast<size_t>(number)]);
  if (!file->output) {
    native::Close(file->fd, false);
    return;
  }
  const bool whole = !file->whole_temp.empty();
  try {
    Flush(*file);
    // A file written whole is on the disk itself before it takes its name:
    // whoever finds it under its name after a power cut finds it whole.
    if (whole && file->sync) Naming(file->name, true, [&] { native::Sync(file->fd); });
  } catch (...) {
    // Not complete: a file written whole never takes its name, and any
    // other regular file is left empty, as on the way out of a failed run.
    if (!whole && !file->standard_output && native::IsRegular(file->fd)) native::Truncate(file->fd);
    native::Close(file->fd, false);
    if (whole) native::Remove(file->whole_temp);
    throw;
  }
  if (!whole) {
    Naming(file->name, true, [&] { native::Close(file->fd, true); });
    return;
  }
  native::KeepTemporary(file->fd);
  try {
    Naming(file->name, true, [&] { native::Close(file->fd, true); });
  } catch (...) {
    native::Remove(file->whole_temp);
    throw;
  }
  if (!native::Rename(file->whole_temp, file->whole_final)) {
    native::Remove(file->whole_temp);
    Naming(file->name, true, [] { RaiseFailure(failure::kPathFileAccessError, place::kFileRename); });
  }
}

void Files::CloseAllQuietly() noexcept {
  for (int number = 1; number <= kLargestNumber; ++number) {
    if (!IsOpen(number)) continue;
    OpenFile& file = *open_[static_cast<size_t>(number)];
    if (file.output && !file.whole_temp.empty()) {
      native::Close(file.fd, false);
      native::Remove(file.whole_temp);
      open_[static_cast<size_t>(number)].reset();
      continue;
    }
    if (file.output && !file.standard_output && native::IsRegular(file.fd)) {
      // Nothing of what is buffered is written, and what was is taken back.
      native::Truncate(file.fd);
      native::Close(file.fd, false);
      open_[static_cast<size_t>(number)].reset();
      continue;
    }
    try {
      Close(number);
    } catch (...) {
      // Already reported, or being reported: the run is ending.
    }
  }
}

}  // namespace tarnwick
