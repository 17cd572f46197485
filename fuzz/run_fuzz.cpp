// Feeds arbitrary bytes through a whole run on the fake host: the first
// part of the input (up to a 0 byte) is the command text, the rest the
// source file "prog.bas". Every run must end through the program's own
// ways out, with an exit status of 0, 1 or 2, and the source unchanged.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/fake_host.h"

namespace {

tarnwick::testing::TempDir& Directory() {
  static tarnwick::testing::TempDir dir;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::string command = split == std::string::npos ? input : input.substr(0, split);
  const std::string source = split == std::string::npos ? std::string() : input.substr(split + 1);
  // A backslash is a directory separator: keep every name inside the
  // scratch directory. A leading "@" asks for the source by name.
  for (char& c : command) {
    if (c == '\\') c = '_';
  }
  if (!command.empty() && command[0] == '@') command = "prog.bas" + command.substr(1);

  tarnwick::testing::TempDir& dir = Directory();
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::filesystem::remove_all(entry.path());
  }
  dir.Put("prog.bas", source);

  tarnwick::testing::FakeHost host(dir.path().string());
  for (unsigned char c : source.substr(0, 4)) host.answers.push_back(c);
  const int status = host.Run({command});
  if (status < 0 || status > 2) std::abort();
  if (dir.Get("prog.bas") != source) std::abort();
  return 0;
}
