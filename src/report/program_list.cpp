#include "report/program_list.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "console/wide_figures.h"
#include "report/list_buffer.h"
#include "report/list_writer.h"
#include "report/page_headers.h"
#include "words/program.h"
#include "words/program_sort.h"
#include "words/program_status.h"

namespace tarnwick {
namespace {

constexpr int kFirstBase = 18;
constexpr std::string_view kGroupIndent = "  ";

int Digits(uint64_t n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// What a page that starts now has to say before its numbers.
enum class Continues { kNothing, kMainNumbers, kGroupLine, kGroupNumbers };

class ProgramListWriter {
 public:
  explicit ProgramListWriter(RunState& rs)
      : rs_(rs),
        p_(*rs.Program),
        width_(ProgramFieldWidth(p_.longest_line)),
        entries_(p_, rs.UpperCaseFlag),
        status_(rs, Pass::kWriting),
        // Every line number printed once beforehand, when there are at least
        // as many occurrences to print as numbers to make.
        printed_(p_.placed.size() > p_.longest_line ? p_.longest_line + 1 : 0, &p_.memory),
        line_(&p_.memory) {
    for (const ProgramFile& f : p_.files) {
      group_labels_.push_back(std::string(kGroupIndent) + f.label);
      plain_labels_.push_back(HoldsLineEnd(group_labels_.back()) ? 0 : 1);
    }
  }

  void Run() {
    rs_.HeadingDone = false;
    BuildHeaderLines(rs_);
    OpenListFile(rs_, line_);
    StartProgramPage(rs_, p_.pages, !p_.sorted_words.empty());
    page_lines_ = rs_.PageLineCount;
    Status();
    status_.Name(rs_.ListBaseName);
    ProgramEntry entry;
    while (entries_.Next(entry)) {
      last_ = entries_.AtEnd();
      WriteEntry(entry);
      ++p_.entries_printed;
      Status();
    }
    line_.HandOver();
    rs_.ListEnd = rs_.host.TimeOfDay();
  }

 private:
  void WriteEntry(const ProgramEntry& entry) {
    text_ = entry.text;
    base_ = ProgramFieldBase(text_, width_);
    const std::span<const FileLine> occ = entry.occurrences;
    size_t k = 0;
    // A word holds no line end: the reader ends a line at every one.
    StartLine(text_, text_, true);
    while (k < occ.size() && occ[k].file == 0) Number(occ[k++].line, Continues::kMainNumbers, 0);
    while (k < occ.size()) {
      const uint32_t file = occ[k].file;
      EndLine(Continues::kGroupLine);
      StartLine(group_labels_[file], group_labels_[file], plain_labels_[file] != 0);
      while (k < occ.size() && occ[k].file == file) Number(occ[k++].line, Continues::kGroupNumbers, file);
    }
    EndLine(Continues::kNothing);
  }

  // A new line whose name column holds `file_text` (and `echo_text` on the
  // screen); its fields start after it. `plain`: the text holds no line end
  // (a name of a file may), so it is copied without a look for one.
  void StartLine(std::string_view file_text, std::string_view echo_text, bool plain) {
    ++page_lines_;
    if (plain) {
      line_.Append(file_text);
    } else {
      line_.Write(file_text);
    }
    if (rs_.ScreenFlag) echo_.assign(echo_text);
    column_ = std::max(base_, ProgramFieldBase(file_text, width_));
  }

  // One line number, in the next free field; `continues` says what a page
  // started at a wrap before it would continue.
  void Number(uint32_t number, Continues continues, uint32_t file) {
    int at = 0;
    do {
      column_ += width_;
      if (column_ > kLastFieldColumn) Wrap(continues, file);
      at = line_.Column();
    } while (at > column_);
    const auto blanks = static_cast<size_t>(column_ - at);
    if (printed_.Holds(number)) {
      line_.AppendPrintedAfterBlanks(blanks, printed_.Entry(number));
    } else {
      line_.AppendNumberAfterBlanks(blanks, static_cast<int32_t>(number));
    }
    if (rs_.ScreenFlag) {
      if (static_cast<int>(echo_.size()) + 1 > column_) {
        EchoLine();
        echo_.clear();
      }
      echo_.resize(static_cast<size_t>(column_ - 1), ' ');
      echo_ += NumberAsPrinted(number);
    }
  }

  void Wrap(Continues continues, uint32_t file) {
    EndLine(continues);
    ++page_lines_;
    column_ = base_ + width_;
    if (page_started_) {
      // The page top's labels stand before the numbers.
      page_started_ = false;
      if (continues == Continues::kMainNumbers) {
        const std::string label = std::string(text_) + std::string(kContinuedLabel);
        line_.Write(label);
        column_ = std::max(base_, ProgramFieldBase(label, width_)) + width_;
      } else {
        const std::string label = group_labels_[file] + std::string(kContinuedLabel);
        line_.Write(label);
        column_ = std::max(base_, ProgramFieldBase(label, width_)) + width_;
      }
    }
    if (rs_.ScreenFlag) echo_.clear();
  }

  // Ends the current line; then the page may break and the screen pause.
  void EndLine(Continues continues) {
    line_.EndLine();
    if (rs_.ScreenFlag) EchoLine();
    page_started_ = false;
    if (rs_.PaginateFlag && page_lines_ >= kPageLineLimit) BreakPage(continues);
    if (rs_.ScreenFlag && (screen_lines_ >= kScreenPauseLines || last_)) PauseScreen();
  }

  void BreakPage(Continues continues) {
    line_.HandOver();
    EjectPage(rs_);
    ++p_.pages;
    StartProgramPage(rs_, p_.pages, !last_);
    page_lines_ = rs_.PageLineCount;
    if (continues == Continues::kNothing) return;
    if (continues == Continues::kGroupLine || continues == Continues::kGroupNumbers) {
      line_.Write(std::string(text_) + std::string(kContinuedLabel));
      line_.EndLine();
      ++page_lines_;
    }
    page_started_ = continues != Continues::kGroupLine;
  }

  // The screen copy of the line just ended. A line wider than the screen
  // wraps there, and its further rows count as echoed lines.
  void EchoLine() {
    Screen& screen = rs_.screen();
    screen.Write(echo_);
    const size_t length = echo_.size();
    const bool wrapped_exactly = length > 0 && length % Screen::kCols == 0 && screen.Column() == 1;
    if (!wrapped_exactly) screen.EndLine();
    screen_lines_ += 1 + (length > 0 ? static_cast<int64_t>((length - 1) / Screen::kCols) : 0);
    echo_.clear();
  }

  void PauseScreen() {
    PauseEcho(rs_, rs_.screen());
    screen_lines_ = 0;
  }

  void Status() { status_.Update(p_.pages, p_.entries_printed); }

  RunState& rs_;
  WholeProgram& p_;
  const int width_;
  ProgramEntries entries_;
  ProgramStatusLine status_;
  const PrintedNumbers printed_;
  ListBuffer line_;
  std::string_view text_;  // the entry's, valid while it is written
  // Each file's name as its group lines begin: two blanks and the name.
  std::vector<std::string> group_labels_;
  std::vector<uint8_t> plain_labels_;  // of each: 1 when it holds no line end
  std::string echo_;
  int base_ = kFirstBase;
  int column_ = 0;
  int64_t page_lines_ = 0;
  int64_t screen_lines_ = 0;
  bool last_ = false;
  bool page_started_ = false;
};

}  // namespace

int ProgramFieldWidth(uint32_t longest) {
  const int digits = Digits(longest);
  return digits >= 6 ? digits + 2 : kNumberFieldWidth;
}

int ProgramFieldBase(std::string_view text, int width) {
  int base = kFirstBase;
  while (static_cast<int64_t>(text.size()) >= base + width) base += width;
  return base;
}

void StartProgramPage(RunState& rs, int64_t page, bool column_titles) {
  LineSink& out = rs.files().Sink(kListFile);
  if (rs.PaginateFlag) {
    out.EndLine();
    out.EndLine();
    out.Write(rs.PageTitleLine);
    out.Write(WideMask(static_cast<double>(page), "###"));
    out.EndLine();
    out.Write(rs.VersionLine);
    out.EndLine();
    rs.PageLineCount = 7;
    if (!rs.HeadingDone) WriteListHeading(rs);
    if (column_titles) WriteColumnTitles(rs);
  } else {
    out.EndLine();
    rs.PageLineCount = 2;
    if (!rs.HeadingDone) WriteListHeading(rs);
  }
}

void WriteProgramList(RunState& rs) { ProgramListWriter(rs).Run(); }

}  // namespace tarnwick
