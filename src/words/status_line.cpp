#include "words/status_line.h"

#include <array>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tarnwick {
namespace {

// Every title is 29 characters, so the file name always starts at
// column 59 while the counters fit their fields.
constexpr std::array<StatusRow::Texts, 4> kPassTexts = {{
    {"Line:", "Word:", "Tarnwick collecting words in "},
    {"Word:", "", "Tarnwick comparing words in  "},
    {"Pass:", "", "Tarnwick sorting words in    "},
    {"Page:", "Word:", "Tarnwick writing words to    "},
}};

}  // namespace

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

void ShowStatusRow(RunState& rs, StatusRow& row, Pass pass, std::string_view name, bool with_counters, int64_t first,
                   int64_t second) {
  const StatusRow::Texts& texts = kPassTexts[static_cast<size_t>(pass)];
  Screen& screen = rs.screen();
  PushCursor(rs);
  // The row in the reverse of the normal colours; a background above 7
  // shows as that colour less 8 (Screen::Color does the folding).
  ClearRow(rs, kStatusRow, rs.BgColor, rs.FgColor);
  screen.Locate(kStatusRow, 1);
  screen.SetCursorVisible(false);
  screen.Write(StatusRow::Text(texts, name, with_counters, first, second));
  row.Shown(texts, name, with_counters, first, second);
  screen.Color(rs.FgColor, rs.BgColor);
  PopCursor(rs);
}

void ShowStatusLine(RunState& rs, Pass pass) {
  ShowStatusRow(rs, rs.StatusLine, pass, pass == Pass::kWriting ? rs.ListBaseName : rs.SourceBaseName, false, 0, 0);
}

}  // namespace tarnwick
