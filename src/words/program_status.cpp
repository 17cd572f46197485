/*
 * Composes the row 25 text in one function and brings it to the screen by two routes.
 * ShowProgramStatus writes it at once, while WriteCells fills the cells when the screen asks for
 * an update still pending. Both use the same text, so the columns agree.
 */
#include "words/program_status.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "console/wide_figures.h"

namespace tarnwick {
namespace {

constexpr int kFirstCounterColumn = 8;

}  // namespace

std::string ProgramStatusText(Pass pass, std::string_view file_name, int64_t first, int64_t second) {
  const PassTexts& texts = TextsOf(pass);
  std::string row(kStatusLabelColumn - 1, ' ');
  row += texts.first_label;
  // Columns count from 1: seven characters come first, so the counter starts at column 8. A longer
  // label would be cut here.
  row.resize(kFirstCounterColumn - 1, ' ');
  row += WideMask(static_cast<double>(first), "#####,");
  if (!texts.second_label.empty()) {
    // Taking the larger size leaves at least two blanks after a wide counter and never cuts its
    // digits.
    row.resize(std::max<size_t>(row.size() + 2, kStatusSecondLabelColumn - 1), ' ');
    row += texts.second_label;
    row += WideMask(static_cast<double>(second), "######,");
  }
  row.resize(std::max<size_t>(row.size() + 2, kStatusTitleColumn - 1), ' ');
  row += texts.title;
  row += UpperCase(file_name);
  // Row 25 never wraps: what would pass column 80 is not shown.
  row.resize(std::min<size_t>(row.size(), Screen::kCols));
  return row;
}

void ShowProgramStatus(RunState& rs, Pass pass, std::string_view file_name, int64_t first, int64_t second) {
  Screen& screen = rs.screen();
  PushCursor(rs);
  ClearRow(rs, kStatusRow, rs.BgColor, rs.FgColor);
  screen.Locate(kStatusRow, 1);
  screen.SetCursorVisible(false);
  screen.Write(ProgramStatusText(pass, file_name, first, second));
  screen.Color(rs.FgColor, rs.BgColor);
  PopCursor(rs);
}

ProgramStatusLine::ProgramStatusLine(RunState& rs, Pass pass) : rs_(rs), pass_(pass) {
  rs.screen().SetPendingCells(*this, kStatusRow);
}

ProgramStatusLine::~ProgramStatusLine() { rs_.screen().RemovePendingCells(*this); }

void ProgramStatusLine::Name(std::string_view file_name) {
  name_.assign(file_name);
  // Cleared before the row is written, so that a WriteCells call during that write returns without
  // filling anything.
  pending_ = false;
  ShowProgramStatus(rs_, pass_, name_, first_, second_);
}

void ProgramStatusLine::WriteCells(std::span<Screen::Cell, Screen::kCols> cells) {
  if (!pending_) return;
  pending_ = false;
  // The whole row, as ShowProgramStatus writes it: a counter that grows
  // wider moves what follows it.
  const std::string row = ProgramStatusText(pass_, name_, first_, second_);
  for (size_t column = 0; column < cells.size(); ++column) {
    const char c = column < row.size() ? row[column] : ' ';
    // The colours are those kept by the last Update, already swapped there.
    cells[column] = Screen::Cell{static_cast<uint8_t>(c), fg_, bg_};
  }
}

}  // namespace tarnwick
