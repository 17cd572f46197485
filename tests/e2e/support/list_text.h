// Making sources and reading list files in the end-to-end tests: a source
// with DOS line ends, a file put in a directory that is made for it, a
// list's lines, and the entry lines of a list without pages and as the
// rules lay them out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_host.h"

namespace tarnwick::testing {

// The lines, each ended by CR LF.
inline std::string Dos(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// `name` (a path below the directory) with `bytes`, its directories made.
inline void Put(const TempDir& dir, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories((dir.path() / name).parent_path());
  dir.Put(name, bytes);
}

// The lines of a text that ends them with CR LF; a last one without its
// line end too.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The entry lines of a list without pages: the lines between the heading
// (four lines) and the form feed of the summary.
inline std::vector<std::string> EntryLines(const std::string& list) {
  std::vector<std::string> lines = Lines(list.substr(0, list.find('\f')));
  if (lines.size() < 4) return {};
  return {lines.begin() + 4, lines.end()};
}

// An entry line as the rules lay it out: the name, then each number as
// printed (a blank, the digits, a blank) in the fields at 24, 30, ... 66.
inline std::string EntryLine(const std::string& name, const std::vector<int>& numbers) {
  std::string line = name;
  int column = 18;
  for (const int n : numbers) {
    column += 6;
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += " " + std::to_string(n) + " ";
  }
  return line;
}

}  // namespace tarnwick::testing
