#include "words/status_line.h"

#include <array>
#include <string>
#include <string_view>

#include "base/text.h"
#include "console/text_layout.h"

namespace tarnwick {
namespace {

constexpr int kLabelColumn = 2;
constexpr int kFirstCounterColumn = 8;
constexpr int kSecondCounterColumn = 21;
constexpr int kTitleColumn = 30;
constexpr int kLastColumn = Screen::kCols;

// What each pass shows. Every title is 29 characters, so the file name
// always starts at column 59.
struct PassTexts {
  std::string_view labels;
  std::string_view title;
  bool shows_list_file;   // ListBaseName instead of SourceBaseName
  bool second_counter;    // a counter at column 21 as well
};

constexpr std::array<PassTexts, 4> kPassTexts = {{
    {"Line:         Word:", "Tarnwick collecting words in ", false, true},
    {"Word:", "Tarnwick comparing words in  ", false, false},
    {"Pass:", "Tarnwick sorting words in    ", false, false},
    {"Page:         Word:", "Tarnwick writing words to    ", true, true},
}};

const PassTexts& TextsOf(Pass pass) { return kPassTexts[static_cast<size_t>(pass)]; }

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

void ShowStatusLine(RunState& rs, Pass pass) {
  const PassTexts& texts = TextsOf(pass);
  Screen& screen = rs.screen();
  PushCursor(rs);
  // The row in the reverse of the normal colours; a background above 7
  // shows as that colour less 8 (Screen::Color does the folding).
  ClearRow(rs, kStatusRow, rs.BgColor, rs.FgColor);
  screen.Locate(kStatusRow, kLabelColumn);
  screen.SetCursorVisible(false);
  screen.Write(texts.labels);
  screen.Locate(kStatusRow, kTitleColumn);
  screen.Write(texts.title);
  // A name too long for the row is cut at column 80: row 25 never wraps,
  // and nothing may be written past its last cell.
  const std::string& name = texts.shows_list_file ? rs.ListBaseName : rs.SourceBaseName;
  const int room = kLastColumn - (kTitleColumn + static_cast<int>(texts.title.size())) + 1;
  screen.Write(UpperCase(std::string_view(name).substr(0, static_cast<size_t>(room))));
  screen.Color(rs.FgColor, rs.BgColor);
  PopCursor(rs);
}

// The counters change after every line, word or entry, thousands of times
// more often than anyone can look, so they are handed to the screen as
// deferred fields: formatted and written into row 25 only when the screen
// is next read or drawn, with exactly the values and colours of this
// update. Everything else an update does happens at once: the push of the
// cursor (with its check) and the pop, and the normal colours it leaves
// set. Moving the cursor there and back again would change nothing.
namespace status_line {

void UpdateCounters(RunState& rs, Pass pass, int16_t first, int16_t second_value) {
  constexpr std::string_view kFirstCounterMask = "#####,";
  constexpr std::string_view kSecondCounterMask = "######,";
  Screen& screen = rs.screen();
  const bool second = TextsOf(pass).second_counter;
  if (first >= kSmallestDeferredFirst) {
    if (rs.CursorDepth >= kMaxCursorDepth) RaiseFailure(failure::kCursorStack, place::kCounterPushCursor);
    const Screen::Field first_field{kFirstCounterColumn, first, kFirstCounterMask};
    const Screen::Field second_field =
        second ? Screen::Field{kSecondCounterColumn, second_value, kSecondCounterMask} : Screen::Field{};
    screen.DeferFields(kStatusRow, rs.BgColor, rs.FgColor, first_field, second_field,
                       &kFieldsTag[static_cast<size_t>(pass)]);
    screen.Color(rs.FgColor, rs.BgColor);
    return;
  }
  // A first counter too wide for its field is written at once: its text
  // would not be covered by the next update's.
  PushCursor(rs);
  screen.Locate(kStatusRow, kFirstCounterColumn);
  screen.Color(rs.BgColor, rs.FgColor);
  screen.Write(FormatMask(first, kFirstCounterMask));
  if (second) {
    screen.Locate(kStatusRow, kSecondCounterColumn);
    screen.Write(FormatMask(second_value, kSecondCounterMask));
  }
  screen.Color(rs.FgColor, rs.BgColor);
  PopCursor(rs);
}

}  // namespace status_line

}  // namespace tarnwick
