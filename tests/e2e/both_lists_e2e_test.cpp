// The list of one file without includes, written by the single-file run
// and by the whole-program run (/i): both are the same list, page for page
// and entry for entry, and both are the list the rules give by hand. Only
// the summary page after it differs (the whole program's names the files
// it read and its sizes).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::RunBinary;
using testing::TempDir;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A list line: `name` from column 1, then the numbers as printed (a blank,
// the digits, a blank) in fields 6 apart from column `first` on.
std::string Line(const std::string& name, int first, const std::vector<int>& numbers) {
  std::string line = name;
  int column = first;
  for (const int n : numbers) {
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += " " + std::to_string(n) + " ";
    column += 6;
  }
  return line + "\r\n";
}

// The top of a page of PROG.BAS's list, the date masked: two line ends
// (after the form feed on a later page), the title with the page number
// in three columns, the version line, on the first page the line naming
// both files and an empty line, and the column titles.
std::string Top(int page) {
  const std::string blanks16(16, ' ');
  std::string top = page == 1 ? "" : "\f";
  top += "\r\n\r\nMM-DD-YYYY" + blanks16 + "Tarnwick: PROG.BAS" + blanks16 + "  Page ";
  top += std::string(3 - std::to_string(page).size(), ' ') + std::to_string(page) + "\r\n";
  top += "ver. 1.00P  Tarnwick, a Source File Cross-Referencer for Power-BASIC\r\n";
  if (page == 1) top += std::string(18, ' ') + "Source: PROG.BAS      List: PROG.TW" + std::string(18, ' ') + "\r\n\r\n";
  return top + "Variable/Label/Proc     Physical Line Number\r\n";
}

// The source. Lines 1-53 and 487-539: a01 to a53 and d01 to d53, one a
// line. Lines 54-65: alpha. Lines 66-486: twice a name of 16 letters,
// crossingsixteen1. Lines 540-548: gamma. Line 549: zz.
std::string Source() {
  std::string text;
  for (int k = 1; k <= 53; ++k) text += "a" + TwoDigits(k) + " = 1\r\n";
  for (int k = 54; k <= 65; ++k) text += "alpha = 1\r\n";
  for (int k = 66; k <= 486; ++k) text += "crossingsixteen1 = crossingsixteen1 + 1\r\n";
  for (int k = 1; k <= 53; ++k) text += "d" + TwoDigits(k) + " = 1\r\n";
  for (int k = 540; k <= 548; ++k) text += "gamma = 1\r\n";
  return text + "zz = 1\r\n";
}

// The list by hand. A first page holds 54 list lines below its top of 10,
// a later page 56 below its top of 8.
//   Page 1: a01 to a53; alpha's first eight numbers (54-61).
//   Page 2: alpha goes on behind "alpha(cont'd)" (62-65). Then the 842
//     numbers of crossingsixteen1 (66, 66, 67, ...), eight to a line at 24:
//     55 lines of 440 numbers.
//   Page 3: it goes on behind its label, 24 characters, so from now on its
//     fields start at 30, seven to a line: 56 lines of 392.
//   Page 4: behind one label again, the last ten numbers on two lines at 30;
//     d01 to d53; gamma's first eight numbers (540-547), on the page's last
//     line.
//   Page 5: gamma's ninth and last number alone, at 24, without a label;
//     zz.
std::string ExpectedList() {
  std::vector<int> crossing;
  for (int line = 66; line <= 486; ++line) crossing.insert(crossing.end(), {line, line});
  auto numbers = [&crossing](size_t from, size_t count) {
    return std::vector<int>(crossing.begin() + static_cast<long>(from), crossing.begin() + static_cast<long>(from + count));
  };
  const std::string word = "crossingsixteen1", label = word + "(cont'd)";

  std::string list = Top(1);
  for (int k = 1; k <= 53; ++k) list += Line("a" + TwoDigits(k), 24, {k});
  list += Line("alpha", 24, {54, 55, 56, 57, 58, 59, 60, 61});

  list += Top(2) + Line("alpha(cont'd)", 24, {62, 63, 64, 65});
  for (size_t j = 0; j < 55; ++j) list += Line(j == 0 ? word : "", 24, numbers(8 * j, 8));

  list += Top(3);
  for (size_t j = 0; j < 56; ++j) list += Line(j == 0 ? label : "", 30, numbers(440 + 7 * j, 7));

  list += Top(4) + Line(label, 30, numbers(832, 7)) + Line("", 30, numbers(839, 3));
  for (int k = 1; k <= 53; ++k) list += Line("d" + TwoDigits(k), 24, {486 + k});
  list += Line("gamma", 24, {540, 541, 542, 543, 544, 545, 546, 547});

  list += Top(5) + Line("", 24, {548}) + Line("zz", 24, {549});
  return list;
}

std::string MaskDate(const std::string& text) {
  return std::regex_replace(text, std::regex("[0-9]{2}-[0-9]{2}-[0-9]{4}"), "MM-DD-YYYY");
}

TEST(BothLists, OneFileListedAloneAndAsAWholeProgramGivesTheListOfTheRules) {
  std::string lists[2];
  const std::vector<std::string> runs[2] = {{"prog.bas", "/p"}, {"prog.bas", "/i", "/p"}};
  for (int r = 0; r < 2; ++r) {
    TempDir dir;
    dir.Put("prog.bas", Source());
    const auto result = RunBinary(dir.path().string(), runs[r]);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::string file = MaskDate(dir.Get("prog.tw"));
    // The summary page follows the list's last page.
    const size_t summary = file.rfind('\f', file.find("Summary Report"));
    ASSERT_NE(summary, std::string::npos);
    lists[r] = file.substr(0, summary);
  }
  EXPECT_EQ(lists[0], lists[1]);
  EXPECT_EQ(lists[0], ExpectedList());
  EXPECT_EQ(lists[1], ExpectedList());
}

}  // namespace
}  // namespace tarnwick
