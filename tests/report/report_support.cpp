/*
 * Builds the input of a report test and the text it is compared with: a run state over a temporary
 * directory and a hand-filled word table on one side, expected list lines put together from fixed
 * columns on the other.
 */
#include "report/report_support.h"

#include <gtest/gtest.h>

namespace tarnwick::testing {

ReportRun::ReportRun() : host(dir.path().string()), rs(host) {
  rs.SourceBaseName = "test.bas";
  rs.ListBaseName = "test.tw";
  rs.ListFileName = "test.tw";
  // The colours come before the clear, so that the blank cells take them.
  rs.screen().Color(rs.FgColor, rs.BgColor);
  rs.screen().Clear();
}

void ReportRun::Table(const std::vector<std::pair<std::string, int16_t>>& words) {
  // Words start at position 1, so two words need three slots, 0 to 2.
  rs.Words.Assign(words.size() + 1);
  size_t slot = 1;
  for (const auto& [word, line] : words) rs.Words.Store(slot++, word, line);
  rs.NonReservedCount = static_cast<int16_t>(words.size());
}

std::string ReportRun::ListFile() {
  if (rs.files().IsOpen(kListFile)) rs.files().Close(kListFile);
  return dir.Get("test.tw");
}

std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Columns(const std::string& start,
                    const std::vector<std::pair<int, std::string>>& fields) {
  std::string line = start;
  for (const auto& [column, text] : fields) {
    // A failed expectation does not stop the function: the resize below then cuts the line back to
    // column - 1 characters.
    EXPECT_LE(line.size(), static_cast<size_t>(column - 1)) << "field at " << column << " overlaps";
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

std::string Num(int line) { return " " + std::to_string(line) + " "; }

const std::string kTitleLine =
    "12-20-2026" + std::string(16, ' ') + "Tarnwick: TEST.BAS" + std::string(16, ' ') + "  Page ";
const std::string kVersionLine =
    "ver. 1.00P  Tarnwick, a Source File Cross-Referencer for Power-BASIC";
// 18 + 35 + 18 characters make 71, the width of the dated line in PlainListTop.
const std::string kSourceListLine =
    std::string(18, ' ') + "Source: TEST.BAS      List: TEST.TW" + std::string(18, ' ');
const std::string kColumnTitles = "Variable/Label/Proc     Physical Line Number";

std::string PlainListTop() {
  return Crlf({"",
               "12-20-2026" + std::string(11, ' ') + "Tarnwick Cross-Reference List" +
                   std::string(11, ' ') + "  09:00:00",
               kSourceListLine, ""});
}

}  // namespace tarnwick::testing
