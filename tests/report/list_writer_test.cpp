#include "report/list_writer.h"

#include <gtest/gtest.h>

#include "report/report_support.h"

namespace tarnwick {
namespace {

using testing::Columns;
using testing::Crlf;
using testing::Num;
using testing::PlainListTop;
using testing::ReportRun;
using testing::kColumnTitles;
using testing::kSourceListLine;
using testing::kTitleLine;
using testing::kVersionLine;


// A word of the prefix and a two-digit number: w01, w02, ...
std::string Numbered(const std::string& prefix, int k) {
  return prefix + (k < 10 ? "0" : "") + std::to_string(k);
}

std::string FirstPageTop() {
  return Crlf({"", "", kTitleLine + "  1", kVersionLine, kSourceListLine, "", kColumnTitles});
}
std::string LaterPageTop(const std::string& page) {
  return "\f" + Crlf({"", "", kTitleLine + page, kVersionLine, kColumnTitles});
}

TEST(FirstFieldColumn, SmallestFieldColumnBeyondTheWord) {
  const struct {
    size_t length;
    int base;
  } cases[] = {{0, 18}, {1, 18}, {23, 18}, {24, 24}, {29, 24}, {30, 30},
               {59, 54}, {60, 60}, {65, 60}, {66, 66}, {70, 66}, {71, 66}, {72, 72}};
  for (const auto& c : cases) {
    EXPECT_EQ(FirstFieldColumn(std::string(c.length, 'w')), c.base) << c.length;
  }
}

TEST(WriteList, DefaultSwitches) {
  ReportRun run;
  run.Table({{"alpha", 3}, {"alpha", 7}, {"Beta", 2}, {"beta", 4}, {"beta", 4}, {"gamma", 12}});
  WriteList(run.rs);
  // The file is left open for the summary report.
  EXPECT_TRUE(run.rs.files().IsOpen(kListFile));
  EXPECT_EQ(run.ListFile(),
            PlainListTop() + Crlf({
                                 Columns("alpha", {{24, Num(3)}, {30, Num(7)}}),
                                 Columns("Beta", {{24, Num(2)}}),
                                 Columns("beta", {{24, Num(4)}, {30, Num(4)}}),  // never merged
                                 Columns("gamma", {{24, Num(12)}}),
                             }));
  EXPECT_EQ(run.rs.UniqueWordsPrinted, 4);
  EXPECT_EQ(run.rs.PageNumber, 1);
  EXPECT_EQ(run.rs.PageLineCount, 5 + 4);
  EXPECT_EQ(run.rs.ListStart, "09:00:00");
  EXPECT_EQ(run.rs.ListEnd, "09:00:00");
  EXPECT_TRUE(run.rs.HeadingDone);
}

TEST(WriteList, WordLengthsAndManyOccurrences) {
  const std::string w23(23, 'a'), w24(24, 'b'), w70(70, 'c');
  std::vector<std::pair<std::string, int16_t>> table = {{w23, 9}, {w24, 9}, {w70, 5}, {w70, 12}};
  for (int16_t line = 1; line <= 20; ++line) table.push_back({"count", line});
  ReportRun run;
  run.Table(table);
  WriteList(run.rs);
  EXPECT_EQ(run.ListFile(),
            PlainListTop() +
                Crlf({
                    Columns(w23, {{24, Num(9)}}),
                    Columns(w24, {{30, Num(9)}}),
                    // 70 characters: the word alone, each number on a line of its own.
                    w70,
                    Columns("", {{72, Num(5)}}),
                    Columns("", {{72, Num(12)}}),
                    // 20 occurrences: two lines of eight and one of four.
                    Columns("count", {{24, Num(1)}, {30, Num(2)}, {36, Num(3)}, {42, Num(4)},
                                      {48, Num(5)}, {54, Num(6)}, {60, Num(7)}, {66, Num(8)}}),
                    Columns("", {{24, Num(9)}, {30, Num(10)}, {36, Num(11)}, {42, Num(12)},
                                 {48, Num(13)}, {54, Num(14)}, {60, Num(15)}, {66, Num(16)}}),
                    Columns("", {{24, Num(17)}, {30, Num(18)}, {36, Num(19)}, {42, Num(20)}}),
                }));
  EXPECT_EQ(run.rs.UniqueWordsPrinted, 4);
  EXPECT_EQ(run.rs.PageLineCount, 5 + 8);
}

TEST(WriteList, UpperCaseMergesSpellings) {
  const struct {
    bool upper;
    std::vector<std::string> entries;
    int16_t printed;
  } cases[] = {
      {false,
       {Columns("Total", {{24, Num(1)}}), Columns("TOTAL", {{24, Num(2)}}),
        Columns("total", {{24, Num(5)}}), Columns("zed", {{24, Num(3)}})},
       4},
      {true,
       {Columns("TOTAL", {{24, Num(1)}, {30, Num(2)}, {36, Num(5)}}),
        Columns("ZED", {{24, Num(3)}})},
       2},
  };
  for (const auto& c : cases) {
    ReportRun run;
    run.rs.UpperCaseFlag = c.upper;
    run.Table({{"Total", 1}, {"TOTAL", 2}, {"total", 5}, {"zed", 3}});
    WriteList(run.rs);
    EXPECT_EQ(run.ListFile(), PlainListTop() + Crlf(c.entries)) << c.upper;
    EXPECT_EQ(run.rs.UniqueWordsPrinted, c.printed);
    EXPECT_EQ(run.rs.Words.Text(3), c.upper ? "TOTAL" : "total");
  }
}

TEST(WriteList, LeftMarginCommandStandsBeforeTheFirstLineEnd) {
  const struct {
    int16_t margin;
    std::string start;
  } cases[] = {{0, "\r\n12-20-2026"}, {5, "\x1bl\x05\r\n12-20-2026"}, {8, "\x1bl\x08\r\n12-20-2026"}};
  for (const auto& c : cases) {
    ReportRun run;
    run.rs.LeftMargin = c.margin;
    run.Table({{"x", 1}});
    WriteList(run.rs);
    EXPECT_EQ(run.ListFile().substr(0, c.start.size()), c.start) << c.margin;
  }
}

TEST(WriteList, EmptyTable) {
  for (bool paginate : {false, true}) {
    ReportRun run;
    run.rs.PaginateFlag = paginate;
    run.rs.ScreenFlag = true;
    run.Table({});
    WriteList(run.rs);
    EXPECT_EQ(run.ListFile(),
              paginate ? Crlf({"", "", kTitleLine + "  1", kVersionLine, kSourceListLine, ""})
                       : PlainListTop());
    EXPECT_EQ(run.rs.UniqueWordsPrinted, 0);
    EXPECT_TRUE(run.host.prompts.empty());
  }
}

TEST(WriteList, WordCountBeyondTheTableIsSubscriptOutOfRange) {
  ReportRun run;
  run.Table({{"a", 1}});
  run.rs.NonReservedCount = 2;
  try {
    WriteList(run.rs);
    FAIL() << "no failure";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.ErrorNumber, failure::kSubscriptOutOfRange);
  }
}

// 53 one-line entries fill the first page up to line count 63; the entry
// after them (20 numbers) reaches 64 with its first line and breaks at its
// first wrap. Its word comes again with the continued label on page 2.
TEST(WriteList, EntryCrossingAPageBreakContinuesBehindItsLabel) {
  std::vector<std::pair<std::string, int16_t>> table;
  std::vector<std::string> page1;
  for (int k = 1; k <= 53; ++k) {
    const std::string word = Numbered("w", k);
    table.push_back({word, static_cast<int16_t>(100 + k)});
    page1.push_back(Columns(word, {{24, Num(100 + k)}}));
  }
  for (int16_t line = 201; line <= 220; ++line) table.push_back({"zeta", line});
  table.push_back({"zz", 300});
  auto fields = [](int first, int count) {
    std::vector<std::pair<int, std::string>> f;
    for (int j = 0; j < count; ++j) f.push_back({24 + 6 * j, Num(first + j)});
    return f;
  };
  page1.push_back(Columns("zeta", fields(201, 8)));

  ReportRun run;
  run.rs.PaginateFlag = true;
  run.Table(table);
  WriteList(run.rs);
  EXPECT_EQ(run.ListFile(), FirstPageTop() + Crlf(page1) + LaterPageTop("  2") +
                                Crlf({Columns("zeta(cont'd)", fields(209, 8)),
                                      Columns("", fields(217, 4)),
                                      Columns("zz", {{24, Num(300)}})}));
  EXPECT_EQ(run.rs.PageNumber, 2);
  EXPECT_EQ(run.rs.PageLineCount, 8 + 3);
  EXPECT_EQ(run.rs.Words.Text(73), "zeta(cont'd)");  // the label stays on the word
  EXPECT_EQ(run.rs.UniqueWordsPrinted, 55);
}

// One entry over several pages: every page it continues on is headed by its
// word and one label, and from the first label on its fields are the
// label's (a word of 16 letters fits eight numbers to a line, its label of
// 24 seven, from column 30). A break before an entry's last number writes
// no label: the number stands alone at its field.
TEST(WriteList, OneLabelOnEveryPageAnEntryContinuesOnButNoneAtItsLastNumber) {
  const std::string big = "big", w16 = "sixteen_letters_";
  const struct {
    std::string word;
    int count;
    std::vector<std::string> page_words;  // word of the first line of pages 2, 3
    int label_field;                      // the first field once labelled
  } cases[] = {
      {big, 890, {"big(cont'd)", "big(cont'd)"}, 24},
      {big, 433, {""}, 24},  // number 433, the last, stands alone on page 2
      {big, 881, {"big(cont'd)", ""}, 24},
      {w16, 900, {w16 + "(cont'd)", w16 + "(cont'd)"}, 30},
      {w16, 825, {w16 + "(cont'd)", ""}, 30},  // 825 alone on page 3, at column 30
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, int16_t>> table;
    for (int k = 1; k <= c.count; ++k) table.push_back({c.word, static_cast<int16_t>(k)});
    table.push_back({"end", 1});

    // Page 1 holds 54 list lines, each later page 56.
    std::string expected = FirstPageTop();
    int number = 1;
    size_t page = 0;
    int lines_on_page = 0;
    std::string word = c.word;
    bool labelled = false;
    while (number <= c.count) {
      const int limit = page == 0 ? 54 : 56;
      if (lines_on_page == limit) {
        expected += LaterPageTop("  " + std::to_string(page + 2));
        word = c.page_words[page];
        labelled = labelled || !word.empty();
        ++page;
        lines_on_page = 0;
      }
      std::vector<std::pair<int, std::string>> fields;
      for (int column = labelled ? c.label_field : 24; column <= 66 && number <= c.count; column += 6) {
        fields.push_back({column, Num(number++)});
      }
      expected += Crlf({Columns(word, fields)});
      word.clear();
      ++lines_on_page;
    }
    expected += Crlf({Columns("end", {{24, Num(1)}})});

    ReportRun run;
    run.rs.PaginateFlag = true;
    run.Table(table);
    WriteList(run.rs);
    EXPECT_EQ(run.ListFile(), expected) << c.word << " " << c.count;
    EXPECT_EQ(run.rs.PageNumber, static_cast<int16_t>(page + 1)) << c.count;
    // The label stays on the word in the table, once.
    EXPECT_EQ(run.rs.Words.Text(static_cast<size_t>(c.count)), labelled ? c.word + "(cont'd)" : c.word);
  }
}

// Numbers of five digits are one character wider than a field: the field
// after one is taken by the next free field column, so nothing runs
// together, and every line written is counted for the page break.
TEST(WriteList, FiveDigitLineNumbersTakeTheNextFreeField) {
  ReportRun run;
  run.Table({{"big5", 9998}, {"big5", 9999}, {"big5", 10000}, {"big5", 10001}, {"big5", 10002},
             {"big5", 10003}, {"big5", 10004}, {"big5", 10005}, {"big5", 10006}, {"big5", 10007},
             {"last", 32767}});
  WriteList(run.rs);
  EXPECT_EQ(run.ListFile(),
            PlainListTop() +
                Crlf({
                    Columns("big5", {{24, Num(9998)}, {30, Num(9999)}, {36, Num(10000)},
                                     {48, Num(10001)}, {60, Num(10002)}}),
                    Columns("", {{24, Num(10003)}, {36, Num(10004)}, {48, Num(10005)},
                                 {60, Num(10006)}}),
                    Columns("", {{24, Num(10007)}}),
                    Columns("last", {{24, Num(32767)}}),
                }));
  EXPECT_EQ(run.rs.PageLineCount, 5 + 4);
}

TEST(WriteList, FiveDigitPagesHoldTheirTrueLineCount) {
  // Four five-digit numbers to a line: 54 lines fill page 1 with 216 of them.
  std::vector<std::pair<std::string, int16_t>> table;
  for (int k = 1; k <= 219; ++k) table.push_back({"n5", static_cast<int16_t>(10000 + k)});
  table.push_back({"zz", 1});
  std::vector<std::string> page1;
  for (int j = 0; j < 54; ++j) {
    const int first = 10001 + 4 * j;
    page1.push_back(Columns(j == 0 ? "n5" : "", {{24, Num(first)}, {36, Num(first + 1)},
                                                 {48, Num(first + 2)}, {60, Num(first + 3)}}));
  }
  ReportRun run;
  run.rs.PaginateFlag = true;
  run.Table(table);
  WriteList(run.rs);
  EXPECT_EQ(run.ListFile(),
            FirstPageTop() + Crlf(page1) + LaterPageTop("  2") +
                Crlf({Columns("n5(cont'd)", {{24, Num(10217)}, {36, Num(10218)}, {48, Num(10219)}}),
                      Columns("zz", {{24, Num(1)}})}));
}

// --- The screen echo ---

// One-line entries e01, e02, ...; the echo starts on row 16, where the sort
// summary leaves the cursor.
void EchoRun(ReportRun& run, int entries) {
  std::vector<std::pair<std::string, int16_t>> table;
  for (int k = 1; k <= entries; ++k) {
    table.push_back({Numbered("e", k), static_cast<int16_t>(k)});
  }
  run.Table(table);
  run.rs.ScreenFlag = true;
  run.rs.screen().Locate(16, 1);
}

const std::string kPromptRow =
    std::string(19, ' ') + "... press Q to Quit screen list, or any key to continue" +
    std::string(6, ' ');

std::string EchoRow(int k) {
  return Columns(Numbered("e", k), {{24, Num(k)}}) +
         std::string(80 - 26 - (k < 10 ? 0 : 1), ' ');
}

TEST(WriteListEcho, PausesAfter22LinesAndAtTheLastEntry) {
  ReportRun run;
  EchoRun(run, 23);
  WriteList(run.rs);
  ASSERT_EQ(run.host.prompts.size(), 2u);
  for (const auto& prompt : run.host.prompts) {
    EXPECT_EQ(prompt.row, 24);
    EXPECT_EQ(prompt.column, 20 + 55);
    EXPECT_EQ(prompt.row_text, kPromptRow);
  }
  EXPECT_EQ(run.host.prompts[0].row_above, EchoRow(22));
  EXPECT_EQ(run.host.prompts[1].row_above, EchoRow(23));
  // Row 25 is the writing status line, never scrolled or written over.
  const std::string status = Columns(" Page:", {{8, "     1"}, {16, "Word:"}, {21, "     21"},
                                                {30, "Tarnwick writing words to    TEST.TW"}});
  EXPECT_EQ(run.host.prompts[0].status_row, status + std::string(80 - status.size(), ' '));
  EXPECT_EQ(run.rs.screen().RowText(25).substr(0, 27),
            Columns(" Page:", {{8, "     1"}, {16, "Word:"}, {21, "     23"}}));
  // The prompt is gone and the cursor waits at the start of its row.
  EXPECT_EQ(run.rs.screen().RowText(24), std::string(80, ' '));
  EXPECT_EQ(run.rs.screen().Row(), 24);
  EXPECT_EQ(run.rs.screen().Column(), 1);
  EXPECT_EQ(run.rs.screen().RowText(23), EchoRow(23));
  EXPECT_EQ(run.rs.screen().RowText(22), EchoRow(22));
  EXPECT_EQ(run.rs.screen().RowText(1), EchoRow(1));  // scrolled up, rows 1 to 24 only
  EXPECT_TRUE(run.rs.ScreenFlag);
  EXPECT_EQ(run.rs.ScreenLineCount, 0);
}

TEST(WriteListEcho, QuitKeysEndTheEchoOthersContinue) {
  const struct {
    int key;
    bool stops;
  } cases[] = {{'Q', true}, {'q', true}, {kEscKey, true},
               {' ', false}, {'x', false}, {kSpecialKey, false}};
  for (const auto& c : cases) {
    ReportRun run;
    EchoRun(run, 30);
    run.host.answers = {c.key};
    WriteList(run.rs);
    EXPECT_EQ(run.rs.ScreenFlag, !c.stops) << c.key;
    EXPECT_EQ(run.host.prompts.size(), c.stops ? 1u : 2u) << c.key;
    // The list file has every entry either way.
    EXPECT_NE(run.ListFile().find(Columns("e30", {{24, Num(30)}}) + "\r\n"), std::string::npos);
    EXPECT_EQ(run.rs.screen().PlainText().find("e23") == std::string::npos, c.stops) << c.key;
  }
}

TEST(WriteListEcho, KeysTypedAheadAreDiscardedAtThePause) {
  ReportRun run;
  EchoRun(run, 23);
  run.host.typed_ahead = {'Q', 'q'};
  run.host.answers = {'x'};
  WriteList(run.rs);
  EXPECT_TRUE(run.rs.ScreenFlag);
  EXPECT_EQ(run.host.prompts.size(), 2u);
  EXPECT_TRUE(run.host.typed_ahead.empty());
}

TEST(WriteListEcho, LastEntryPausesAtEachOfItsLines) {
  std::vector<std::pair<std::string, int16_t>> twenty;
  for (int16_t line = 1; line <= 20; ++line) twenty.push_back({"count", line});
  const struct {
    std::vector<std::pair<std::string, int16_t>> table;
    size_t prompts;
  } cases[] = {{twenty, 3}, {{{"one", 1}}, 1}};
  for (const auto& c : cases) {
    ReportRun run;
    run.Table(c.table);
    run.rs.ScreenFlag = true;
    WriteList(run.rs);
    EXPECT_EQ(run.host.prompts.size(), c.prompts);
  }
}

TEST(WriteListEcho, ScreenCopyHasNoPageTopsOrLabels) {
  std::vector<std::pair<std::string, int16_t>> table;
  for (int k = 1; k <= 53; ++k) table.push_back({"w" + std::to_string(k), static_cast<int16_t>(k)});
  for (int16_t line = 201; line <= 220; ++line) table.push_back({"zeta", line});
  table.push_back({"zz", 300});
  ReportRun run;
  run.rs.PaginateFlag = true;
  run.Table(table);
  run.rs.ScreenFlag = true;
  WriteList(run.rs);
  auto row = [](const std::string& text) { return text + std::string(80 - text.size(), ' '); };
  auto fields = [](int first, int count) {
    std::vector<std::pair<int, std::string>> f;
    for (int j = 0; j < count; ++j) f.push_back({24 + 6 * j, Num(first + j)});
    return f;
  };
  const Screen& screen = run.rs.screen();
  EXPECT_EQ(screen.RowText(19), row(Columns("w53", {{24, Num(53)}})));
  EXPECT_EQ(screen.RowText(20), row(Columns("zeta", fields(201, 8))));
  EXPECT_EQ(screen.RowText(21), row(Columns("", fields(209, 8))));
  EXPECT_EQ(screen.RowText(22), row(Columns("", fields(217, 4))));
  EXPECT_EQ(screen.RowText(23), row(Columns("zz", {{24, Num(300)}})));
  EXPECT_EQ(run.host.prompts.size(), 3u);
}

// A line wider than the screen wraps like any console output; its numbers
// keep the file's columns, and the extra rows count towards the pause.
TEST(WriteListEcho, WideLinesWrapAndCountTheirRows) {
  const std::string w100(100, 'L');
  ReportRun run;
  run.Table({{w100, 7}, {"z", 1}});
  run.rs.ScreenFlag = true;
  WriteList(run.rs);
  const Screen& screen = run.rs.screen();
  EXPECT_EQ(screen.RowText(1), std::string(80, 'L'));
  EXPECT_EQ(screen.RowText(2), std::string(20, 'L') + std::string(60, ' '));
  // The number's field is column 102 of its line: row 4, column 22.
  EXPECT_EQ(screen.RowText(3), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(4), Columns("", {{22, Num(7)}}) + std::string(80 - 24, ' '));
  EXPECT_EQ(screen.RowText(5).substr(0, 26), Columns("z", {{24, Num(1)}}));
  ASSERT_EQ(run.host.prompts.size(), 1u);
  EXPECT_EQ(run.host.prompts[0].row, 6);
  EXPECT_EQ(run.ListFile(),
            PlainListTop() + Crlf({w100, Columns("", {{102, Num(7)}}), Columns("z", {{24, Num(1)}})}));
}

TEST(WriteListEcho, RowsOfWideLinesBringThePauseSooner) {
  // Each entry is two list lines of two rows each: 4 towards the pause.
  // Entry 6 reaches 22 with its first line; counted by list lines alone the
  // first pause would only come at the last entry.
  std::vector<std::pair<std::string, int16_t>> table;
  for (char c = 'a'; c <= 'h'; ++c) table.push_back({std::string(99, 'L') + c, 1});
  ReportRun run;
  run.Table(table);
  run.rs.ScreenFlag = true;
  WriteList(run.rs);
  ASSERT_EQ(run.host.prompts.size(), 3u);
  EXPECT_EQ(run.host.prompts[0].status_row.substr(20, 7), "      5");
  EXPECT_EQ(run.host.prompts[1].status_row.substr(20, 7), "      7");
}

}  // namespace
}  // namespace tarnwick
