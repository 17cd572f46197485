#include "report/list_writer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/counter.h"
#include "base/number_text.h"
#include "base/text.h"
#include "console/text_layout.h"
#include "report/list_buffer.h"
#include "report/page_headers.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

constexpr int kFirstBase = 18;
constexpr int kPromptColumn = 20;
constexpr unsigned char kPrinterEscape = 27;
constexpr unsigned char kLeftMarginCommand = 108;  // ESC "l" n: left margin of n columns

// The line counters only decide when a page breaks or the screen pauses. A
// list without pages is one page however long it grows, and without the
// echo the screen count is never looked at, so both stop at 32,767 instead
// of overflowing: a long list is never a failure.
void AddLines(int16_t& counter, int lines) {
  const int sum = counter + lines;
  counter = static_cast<int16_t>(std::min(sum, int{std::numeric_limits<int16_t>::max()}));
}

// The screen copy of the list lines. It keeps the column the text would
// have in the file, so a line wider than the screen wraps as ordinary
// console output does and its numbers still stand at the file's columns.
// The rows such a line takes beyond its first count as echoed lines, so
// that no more than a screenful scrolls by between two pauses.
class ScreenEcho final : public LineSink {
 public:
  explicit ScreenEcho(RunState& rs) : rs_(rs), column_(rs.screen().Column()) {}

  void Write(std::string_view text) override {
    rs_.screen().Write(text);
    column_ += static_cast<int>(text.size());
  }
  void EndLine() override {
    Screen& screen = rs_.screen();
    const int length = column_ - 1;
    // A line that filled its last row exactly has already moved to the
    // next row; ending it again would leave an empty row.
    const bool wrapped_exactly = length > 0 && length % Screen::kCols == 0 && screen.Column() == 1;
    if (!wrapped_exactly) screen.EndLine();
    if (length > 0) AddLines(rs_.ScreenLineCount, (length - 1) / Screen::kCols);
    column_ = 1;
  }
  int Column() const override { return column_; }
  int Width() const override { return std::numeric_limits<int16_t>::max(); }

  // The cursor was put back to column 1 of a row by hand.
  void Restart() { column_ = 1; }

 private:
  RunState& rs_;
  int column_;
};

// Whether two words are the same text. Words are mostly short, and the
// words of neighbouring entries share their beginnings (they are sorted),
// so a short pair is compared from its end without a call.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  for (size_t k = a.size(); k > 0; --k) {
    if (a[k - 1] != b[k - 1]) return false;
  }
  return true;
}

class ListWriter {
 public:
  explicit ListWriter(RunState& rs) : rs_(rs), n_(rs.NonReservedCount), echo_(rs) {}

  void Run();

 private:
  // The word of a table position. The text stays valid until the table's
  // texts change (a continued label is appended).
  std::string_view Word(int position) const { return rs_.Words.Text(static_cast<size_t>(position)); }
  int16_t LineNumber(int position) const { return rs_.Words.Line(static_cast<size_t>(position)); }
  void UpperCaseNextWord(int position) { rs_.Words.UpperCase(static_cast<size_t>(position)); }

  void WriteEntries();
  void WriteEntry(int i);
  void NextField(int i);
  void Wrap(int i);
  void CountLine();
  // Both run after every completed list line; the usual case, nothing to
  // do, is decided inline.
  void CheckPageBreak(int i, bool at_wrap) {
    if (rs_.PaginateFlag && rs_.PageLineCount >= kPageLineLimit) BreakPage(i, at_wrap);
  }
  void PauseScreenList(int i) {
    if (rs_.ScreenFlag) PauseScreenListNow(i);
  }
  void BreakPage(int i, bool at_wrap);
  void AppendContinuedLabel(int i);
  void PauseScreenListNow(int i);

  RunState& rs_;
  const int16_t n_;
  ListBuffer line_;
  ScreenEcho echo_;
  // Table positions; int, so that position n + 1 of a full table of 32,767
  // words can be named.
  int entry_start_ = 1;
  int number_index_ = 0;
  int list_column_ = 0;
};

void ListWriter::Run() {
  rs_.PageNumber = 1;
  rs_.PageLineCount = 0;
  rs_.ScreenLineCount = 0;
  rs_.HeadingDone = false;
  rs_.UniqueWordsPrinted = 0;
  // A word count beyond the table is a subscript out of range, not a read
  // past the end of the table.
  if (n_ > static_cast<int64_t>(rs_.Words.size()) - 1) {
    RaiseFailure(failure::kSubscriptOutOfRange, place::kListBeyondTable);
  }

  BuildHeaderLines(rs_);
  if (rs_.UpperCaseFlag && n_ >= 1) UpperCaseNextWord(1);
  OpenListFile(rs_, line_);
  StartPage(rs_, 0, n_);
  ShowStatusLine(rs_, Pass::kWriting);

  try {
    WriteEntries();
  } catch (...) {
    // The lines completed before the failure reach the file, as they do
    // when each is written at once.
    line_.HandOverLinesQuietly();
    throw;
  }
  line_.HandOver();
  rs_.ListEnd = rs_.host.TimeOfDay();
}

void ListWriter::WriteEntries() {
  for (int i = 1; i <= n_; ++i) {
    // Upper-case mode converts each word just before it is compared, so the
    // spellings of one word become one entry.
    if (rs_.UpperCaseFlag && i < n_) UpperCaseNextWord(i + 1);
    if (i < n_ && SameText(Word(i), Word(i + 1))) continue;
    WriteEntry(i);
  }
}

// Writes the entry that table position i closes: positions entry_start_ to i.
void ListWriter::WriteEntry(int i) {
  CountLine();
  const std::string_view word = Word(i);
  list_column_ = FirstFieldColumn(word);
  line_.Write(word);
  if (rs_.ScreenFlag) echo_.Write(word);
  for (number_index_ = entry_start_; number_index_ <= i; ++number_index_) {
    NextField(i);
    const int16_t line_number = LineNumber(number_index_);
    PadTo(line_, list_column_);
    line_.AppendNumber(line_number);
    if (rs_.ScreenFlag) {
      char room[kPrintedNumberRoom];
      PadTo(echo_, list_column_);
      echo_.Write({room, PrintNumber(room, line_number)});
    }
  }
  line_.EndLine();
  if (rs_.ScreenFlag) echo_.EndLine();
  entry_start_ = i + 1;
  CheckPageBreak(i, false);
  PauseScreenList(i);
  Increment(rs_.UniqueWordsPrinted, place::kUniqueWordsPrinted);
  UpdateStatusLine(rs_, Pass::kWriting);
}

// Moves list_column_ to the field of the next number. A number of five
// digits (lines 10,000 to 32,767) is seven characters wide, one more than a
// field, so it passes the start of the field after it. That field is then
// skipped and the number goes to the next field column that is still free,
// wrapping as usual when none is left on the line. Numbers never run
// together, and every line the list gets is counted, so the page breaks
// stay true to the lines actually written.
void ListWriter::NextField(int i) {
  do {
    list_column_ += kNumberFieldWidth;
    if (list_column_ > kLastFieldColumn) Wrap(i);
  } while (line_.Column() > list_column_);
}

// Ends the current line of entry i and starts the next one.
void ListWriter::Wrap(int i) {
  line_.EndLine();
  if (rs_.ScreenFlag) echo_.EndLine();
  CheckPageBreak(i, true);
  PauseScreenList(i);
  // The word may have grown by the continued label.
  list_column_ = FirstFieldColumn(Word(i)) + kNumberFieldWidth;
  CountLine();
}

void ListWriter::CountLine() {
  AddLines(rs_.PageLineCount, 1);
  AddLines(rs_.ScreenLineCount, 1);
}

// Runs after every completed list line, before the screen pause, once the
// page is full. The page top is written to the file directly, after the
// lines held.
void ListWriter::BreakPage(int i, bool at_wrap) {
  line_.HandOver();
  EjectPage(rs_);
  Increment(rs_.PageNumber, place::kListPageNumber);
  StartPage(rs_, static_cast<int16_t>(i), n_);
  // An entry of two or more occurrences that goes on over the break gets its
  // word again, with the continued label, unless only its last number is
  // left. The label stays on the word: a second break appends it again.
  if (at_wrap && entry_start_ < i && number_index_ != i) {
    AppendContinuedLabel(i);
    line_.Write(Word(i));
  }
}

void ListWriter::AppendContinuedLabel(int i) {
  const auto slot = static_cast<size_t>(i);
  rs_.Strings.Give(static_cast<int64_t>(rs_.Words.Text(slot).size()));
  rs_.Words.Append(slot, kContinuedLabel);
  rs_.Strings.Take(static_cast<int64_t>(rs_.Words.Text(slot).size()));
}

// Runs after every completed list line, after the page-break check, while
// the list is echoed: after every 22 echoed lines, and at every check while
// the last entry is written.
void ListWriter::PauseScreenListNow(int i) {
  if (rs_.ScreenLineCount < kScreenPauseLines && i < n_) return;
  PauseEcho(rs_, echo_);
  echo_.Restart();
  rs_.ScreenLineCount = 0;
}

}  // namespace

void OpenListFile(RunState& rs, ListBuffer& line) {
  Files& files = rs.files();
  if (!files.OpenOutput(kListFile, rs.ListFileName)) RaiseFailure(failure::kPathFileAccessError, place::kListFileOpen);
  line.Open(files.Sink(kListFile));
  rs.ListStart = rs.host.TimeOfDay();
  if (rs.LeftMargin > 0) {
    files.WriteByte(kListFile, kPrinterEscape);
    files.WriteByte(kListFile, kLeftMarginCommand);
    files.WriteByte(kListFile, static_cast<unsigned char>(rs.LeftMargin));
  }
}

void PauseEcho(RunState& rs, LineSink& echo) {
  Screen& screen = rs.screen();
  PadTo(echo, kPromptColumn);
  echo.Write(kScreenPausePrompt);
  FlushKeyboard(rs.host);
  const int key = rs.host.WaitKey();
  // The next echoed line replaces the prompt.
  const int row = screen.Row();
  screen.Locate(row, 1);
  screen.Write(std::string(Screen::kCols - 1, ' '));
  screen.Locate(row, 1);
  if (key == 'Q' || key == 'q' || key == kEscKey) rs.ScreenFlag = false;
  FlushKeyboard(rs.host);
}

int FirstFieldColumn(std::string_view word) {
  if (word.size() < kFirstBase + kNumberFieldWidth) return kFirstBase;  // the usual word
  int base = kFirstBase;
  while (static_cast<int64_t>(word.size()) >= base + kNumberFieldWidth) base += kNumberFieldWidth;
  return base;
}

void WriteList(RunState& rs) { ListWriter(rs).Run(); }

}  // namespace tarnwick
