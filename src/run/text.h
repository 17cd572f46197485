// Texts are byte strings (characters 0 to 255). These are the two rules every
// case-insensitive comparison and upper-case display of the program shares.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// "a" to "z" become "A" to "Z"; seven code page 437 letters become their
// capitals (a-umlaut, o-umlaut, u-umlaut, e-acute, n-tilde, a-ring,
// c-cedilla); every other byte is unchanged.
unsigned char UpperCaseByte(unsigned char c);
std::string UpperCase(std::string_view text);

// Byte by byte as unsigned values; a text that is the beginning of the other
// is the smaller. Returns <0, 0 or >0.
int CompareText(std::string_view a, std::string_view b);

}  // namespace tarnwick
