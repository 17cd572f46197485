// Texts are byte strings (characters 0 to 255). The upper-case rule here is
// the one every case-insensitive comparison and upper-case display shares.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

namespace text_detail {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  table[132] = 142;
  table[148] = 153;
  table[129] = 154;
  table[130] = 144;
  table[164] = 165;
  table[134] = 143;
  table[135] = 128;
  return table;
}

inline constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

}  // namespace text_detail

// "a" to "z" become "A" to "Z"; seven code page 437 letters become their
// capitals (a-umlaut, o-umlaut, u-umlaut, e-acute, n-tilde, a-ring,
// c-cedilla); every other byte is unchanged. Inline: every comparison of
// the filter and the sort goes through it.
inline unsigned char UpperCaseByte(unsigned char c) { return text_detail::kUpper[c]; }
std::string UpperCase(std::string_view text);

// Upper-cases the `size` bytes at `text` where they stand.
inline void UpperCaseInPlace(char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(UpperCaseByte(static_cast<unsigned char>(text[i])));
}

// Whether the upper case of `text` is `upper`.
inline bool UpperCaseIs(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (UpperCaseByte(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upper[i])) return false;
  }
  return true;
}

// A word without the "()" that the scanner puts after a word written
// straight before "(" ("Total()" is "Total"); any other word as it is.
constexpr std::string_view WithoutParentheses(std::string_view word) {
  return word.size() > 2 && word.ends_with("()") ? word.substr(0, word.size() - 2) : word;
}

}  // namespace tarnwick
