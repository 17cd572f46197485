/*
 * Reads a file's bytes unchanged and turns readable fixture text into the bytes it stands for,
 * line ends first, then numbered bytes.
 */
#include "support/fixture_text.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace tarnwick::testing {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DecodeFixture(const std::string& text) {
  const std::string lines = std::regex_replace(text, std::regex("\\|\n"), "\r\n");
  std::string bytes;
  const std::regex token("<([0-9]+)>");
  auto last = lines.cbegin();
  for (std::sregex_iterator it(lines.begin(), lines.end(), token), end; it != end; ++it) {
    bytes.append(last, lines.cbegin() + it->position());
    bytes += static_cast<char>(std::stoi((*it)[1]));
    last = lines.cbegin() + it->position() + it->length();
  }
  // The text after the last token; without tokens `last` still stands at the start and everything
  // is copied here.
  bytes.append(last, lines.cend());
  return bytes;
}

}  // namespace tarnwick::testing
