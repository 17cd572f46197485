// Expected screen rows for the report tests, written as pieces placed at
// their columns, and the rows of the virtual screen read back for comparison.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/screen.h"

namespace tarnwick::testing {

// A row with each piece starting at its column (from 1), blanks between,
// trailing blanks dropped.
inline std::string Placed(std::initializer_list<std::pair<int, std::string_view>> pieces) {
  std::string row;
  for (const auto& [column, text] : pieces) {
    row.resize(static_cast<size_t>(column - 1), ' ');
    row += text;
  }
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Rows `first` to `last` of the screen, each without its trailing blanks.
inline std::vector<std::string> ScreenRows(const Screen& screen, int first, int last) {
  std::vector<std::string> rows;
  for (int r = first; r <= last; ++r) {
    std::string text = screen.RowText(r);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(std::move(text));
  }
  return rows;
}

}  // namespace tarnwick::testing
