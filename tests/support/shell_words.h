// A command as a shell hands it over without quotes: the words between
// blanks. For tests that give a run its command as one text.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tarnwick::testing {

inline std::vector<std::string> ShellWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace tarnwick::testing
