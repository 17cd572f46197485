// What the fuzz targets that drive a whole run share: the scratch directory
// and reading and writing its files, listing a directory, and telling a failure
// the program raised from one it did not.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "console/screen.h"
#include "support/fake_host.h"

namespace tarnwick::fuzzing {

// The scratch directory, alone in a directory of its own, made once for
// every run of the target.
struct Scratch {
  testing::TempDir outer;
  std::filesystem::path path = outer.path() / "scratch";
  Scratch() { std::filesystem::create_directory(path); }
};

inline Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

// The names in a directory; none when it cannot be read.
inline std::set<std::string> Listing(const std::filesystem::path& dir) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The bytes of a regular file; none for anything else.
inline std::string Get(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return {};
  std::string bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
  std::fclose(in);
  return bytes;
}

inline void Put(const std::filesystem::path& file, const std::string& bytes) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

// Every failure the program raises carries the place that raised it, a
// number above 0; the failures mapped from stray exceptions carry 0. Both
// reports show the place at the end of a row ("... at PC counter  0" in
// the memory block, with one blank more in the fatal error display).
inline bool ShowsStrayFailure(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    const std::string tail = "PC counter  0";
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) return true;
  }
  return false;
}

}  // namespace tarnwick::fuzzing
