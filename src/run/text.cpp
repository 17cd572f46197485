/*
 * Case folding is one lookup per byte in a table built at compile time, while the comparison folds
 * nothing, so a case-insensitive order needs both texts folded first.
 */
#include "run/text.h"

#include <array>

namespace tarnwick {
namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  // No fixed offset covers these (132 goes up by 10, 135 down by 7).
  table[132] = 142;
  table[148] = 153;
  table[129] = 154;
  table[130] = 144;
  table[164] = 165;
  table[134] = 143;
  table[135] = 128;
  return table;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

}  // namespace

unsigned char UpperCaseByte(unsigned char c) { return kUpper[c]; }

std::string UpperCase(std::string_view text) {
  std::string result(text);
  // Where char is signed, byte 132 would index as -124 without the inner cast.
  for (char& c : result) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  return result;
}

int CompareText(std::string_view a, std::string_view b) {
  // std::string_view compares through char_traits<char>, whose compare is
  // specified to treat characters as unsigned char.
  return a.compare(b);
}

}  // namespace tarnwick
