#include "words/status_line.h"

#include <array>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tarnwick {
namespace {

constexpr int kLastColumn = Screen::kCols;

// Every title is 29 characters, so the file name always starts at
// column 59.
constexpr std::array<PassTexts, 4> kPassTexts = {{
    {"Line:", "Word:", "Tarnwick collecting words in ", false},
    {"Word:", "", "Tarnwick comparing words in  ", false},
    {"Pass:", "", "Tarnwick sorting words in    ", false},
    {"Page:", "Word:", "Tarnwick writing words to    ", true},
}};

}  // namespace

const PassTexts& TextsOf(Pass pass) { return kPassTexts[static_cast<size_t>(pass)]; }

using status_line::kMaxCursorDepth;

void PushCursor(RunState& rs) {
  // The depth is checked before it is raised, so a failed push leaves the
  // stack as it was and no entry beyond the tenth is ever addressed.
  if (rs.CursorDepth >= kMaxCursorDepth) RaiseFailure(failure::kCursorStack, place::kPushCursor);
  ++rs.CursorDepth;
  rs.CursorRowStack[static_cast<size_t>(rs.CursorDepth)] = static_cast<int16_t>(rs.screen().Row());
  rs.CursorColStack[static_cast<size_t>(rs.CursorDepth)] = static_cast<int16_t>(rs.screen().Column());
}

void PopCursor(RunState& rs) {
  if (rs.CursorDepth <= 0 || rs.CursorDepth > kMaxCursorDepth) RaiseFailure(failure::kCursorStack, place::kPopCursor);
  const auto depth = static_cast<size_t>(rs.CursorDepth);
  rs.screen().Locate(rs.CursorRowStack[depth], rs.CursorColStack[depth]);
  --rs.CursorDepth;
}

void ClearRow(RunState& rs, int16_t row, int16_t fg, int16_t bg) {
  Screen& screen = rs.screen();
  screen.Color(fg, bg);
  screen.Locate(row, 1);
  screen.SetCursorVisible(false);
  // Writing the last cell, also on row 25, does not scroll.
  static const std::string kBlankRow(Screen::kCols, ' ');
  screen.Write(kBlankRow);
}

void ShowStatusLine(RunState& rs, Pass pass) {
  const PassTexts& texts = TextsOf(pass);
  Screen& screen = rs.screen();
  PushCursor(rs);
  // The row in the reverse of the normal colours; a background above 7
  // shows as that colour less 8 (Screen::Color does the folding).
  ClearRow(rs, kStatusRow, rs.BgColor, rs.FgColor);
  screen.Locate(kStatusRow, kStatusLabelColumn);
  screen.SetCursorVisible(false);
  screen.Write(texts.first_label);
  if (!texts.second_label.empty()) {
    screen.Locate(kStatusRow, kStatusSecondLabelColumn);
    screen.Write(texts.second_label);
  }
  screen.Locate(kStatusRow, kStatusTitleColumn);
  screen.Write(texts.title);
  // A name too long for the row is cut at column 80: row 25 never wraps,
  // and nothing may be written past its last cell.
  const std::string& name = texts.shows_list_file ? rs.ListBaseName : rs.SourceBaseName;
  const int room = kLastColumn - (kStatusTitleColumn + static_cast<int>(texts.title.size())) + 1;
  screen.Write(UpperCase(std::string_view(name).substr(0, static_cast<size_t>(room))));
  screen.Color(rs.FgColor, rs.BgColor);
  PopCursor(rs);
}

}  // namespace tarnwick
