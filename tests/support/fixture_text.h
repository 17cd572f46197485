// Expected files written readably: "|" at the end of a line stands for its
// CR LF (and shows where trailing blanks end), <n> for the byte n (<12> form
// feed, <26> end-of-file mark, <27> escape).
#pragma once

#include <string>

namespace tarnwick::testing {

std::string ReadFile(const std::string& path);
// The bytes a readable fixture stands for.
std::string DecodeFixture(const std::string& text);

}  // namespace tarnwick::testing
