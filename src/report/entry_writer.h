// The one writer of the cross-reference list, for both runs: every rule of
// the list lives here (fields and wrapping, page breaks and page tops, the
// continued label, the left margin, the screen echo and its pause). The
// entries come from a source, the run's side of the list, which also keeps
// the run's counts; ListRules says how wide the fields are.
//
// An entry is its word and its line numbers; with per-file groups (a whole
// program) the main file's numbers stand on the word's line and each
// further file's on lines of their own, headed by the file's label. The
// numbers stand in fields `width` apart beyond the line's first field
// column (FirstFieldColumn); a field beyond kLastFieldColumn wraps to the
// entry's fields, and a number wider than its field pushes the next to the
// next free field.
//
// A page that begins inside an entry is headed by its word and one
// kContinuedLabel, on every page the entry continues on; inside a further
// file's group the file's label and kContinuedLabel follow on the next
// line. Once the word's label has headed numbers, the entry's fields are
// the label's for the rest of it (a file's label, as ever, sets the fields
// of its own line only). When only the entry's last number is left, it
// stands alone without a label. The screen echo leaves out page tops and
// labels.
//
// The source gives `Entry` (with its `text`) by Next(entry), false after
// the last; AtEnd(): the entry given last is the last (before the first:
// there is none); Count(entry) and Line(entry, k): its numbers;
// Continued(text): the entry's text and kContinuedLabel, valid for the
// entry. kPlainWords: the texts hold no line end. kMarked: Mark(entry, k),
// the k-th number's mark of use (a Use value), written directly after the
// number. kGroups: File(entry, k) (0: the word's line), GroupLabel(file),
// PlainGroupLabel(file). Its
// counts: PageFigure() is the page number as the title shows it;
// NextPage(), Started() (the first page top is written), EntryWritten()
// and Finished(page_lines, screen_lines) tell it of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/number_text.h"
#include "console/text_layout.h"
#include "report/list_buffer.h"
#include "report/list_writer.h"
#include "report/page_headers.h"
#include "state/run_state.h"
#include "words/use_marks.h"

namespace tarnwick {

// A line-number field may start at this column at most; a later one wraps.
inline constexpr int kLastFieldColumn = 67;
inline constexpr int64_t kPageLineLimit = 64;
inline constexpr int64_t kScreenPauseLines = 22;
inline constexpr std::string_view kContinuedLabel = "(cont'd)";

struct ListRules {
  // The distance between number fields: kNumberFieldWidth for line numbers
  // of up to five digits (a five-digit one takes the next free field), and
  // from six digits the widest and two blanks, so that numbers never touch.
  int field_width = kNumberFieldWidth;
  // Where the list's lines are kept.
  std::pmr::memory_resource* memory = std::pmr::new_delete_resource();
};

inline int FieldWidthFor(uint64_t longest_line) {
  const auto digits = static_cast<int>(DecimalDigits(longest_line));
  return digits >= 6 ? digits + 2 : kNumberFieldWidth;
}

// With marks of use (/m) a number takes one more character, so every field
// is as wide as the widest number, its mark and a blank on each side, and
// never narrower than kNumberFieldWidth: a list of up to 999 lines keeps
// its columns.
inline int MarkedFieldWidthFor(uint64_t longest_line) {
  const auto digits = static_cast<int>(DecimalDigits(longest_line));
  return std::max(kNumberFieldWidth, digits + 3);
}

// Opens the list file as file 2 for `line` to write, notes the start of
// the list's pass and writes the printer's left-margin command (ESC "l" n)
// when one is asked for. Failure 75 when the file cannot be opened.
void OpenListFile(RunState& rs, ListBuffer& line);
// The echo's pause after a completed line: the prompt at column 20 of the
// row `echo` stands on, waiting key presses discarded, a key waited for (Q
// or Esc ends the echo: ScreenFlag false), and the prompt's row blanked for
// the next echoed line to take.
void PauseEcho(RunState& rs, LineSink& echo);

// The screen copy of the list lines. It keeps the column the text would
// have in the file, so a line wider than the screen wraps as ordinary
// console output does and its numbers still stand at the file's columns.
// The rows such a line takes beyond its first count as echoed lines too,
// so that no more than a screenful scrolls by between two pauses.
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
    lines_ += 1 + (length > 0 ? (length - 1) / Screen::kCols : 0);
    column_ = 1;
  }
  int Column() const override { return column_; }
  int Width() const override { return std::numeric_limits<int16_t>::max(); }

  // Lines echoed since the list began or the last pause.
  int64_t Lines() const { return lines_; }
  // After a pause: the cursor was put back to column 1 of a row by hand.
  void Restart() {
    column_ = 1;
    lines_ = 0;
  }

 private:
  RunState& rs_;
  int column_;
  int64_t lines_ = 0;
};

template <class Source>
class EntryWriter {
 public:
  EntryWriter(RunState& rs, Source& source, const ListRules& rules)
      : rs_(rs),
        source_(source),
        width_(rules.field_width),
        line_(rules.memory),
        echo_(rs) {}

  // Opens the list file, writes the first page top and every entry, and
  // leaves the file open for the summary report.
  void Run() {
    rs_.HeadingDone = false;
    BuildHeaderLines(rs_);
    OpenListFile(rs_, line_);
    StartPageTop();
    source_.Started();
    try {
      Entry entry;
      while (source_.Next(entry)) {
        last_entry_ = source_.AtEnd();
        WriteEntry(entry);
        source_.EntryWritten();
      }
    } catch (...) {
      // The lines completed before the failure reach the file, as they do
      // when each is written at once.
      line_.HandOverLinesQuietly();
      throw;
    }
    line_.HandOver();
    rs_.ListEnd = rs_.host.TimeOfDay();
    source_.Finished(page_lines_, echo_.Lines());
  }

 private:
  using Entry = typename Source::Entry;
  // How the entry goes on after a line ends: what a page that starts there
  // has to say before it.
  enum class Continues { kNothing, kGroupLine, kNumbers, kGroupNumbers, kLastNumber };

  // The entry is a copy: nothing the writer stores can reach it, so what
  // it holds stays in registers.
  void WriteEntry(const Entry entry) {
    text_ = entry.text;
    label_ = {};
    base_ = FirstFieldColumn(entry.text, width_);
    StartLine(entry.text, Source::kPlainWords);
    column_ = base_;
    const size_t count = source_.Count(entry);
    size_t k = 0;
    if constexpr (Source::kGroups) {
      for (; k < count && source_.File(entry, k) == 0; ++k) {
        Number(source_.Line(entry, k), MarkOf(entry, k), k, count, 0);
      }
      while (k < count) {
        const uint32_t file = source_.File(entry, k);
        EndLine(Continues::kGroupLine, file);
        const std::string_view label = source_.GroupLabel(file);
        StartLine(label, source_.PlainGroupLabel(file));
        column_ = std::max(base_, FirstFieldColumn(label, width_));
        for (; k < count && source_.File(entry, k) == file; ++k) {
          Number(source_.Line(entry, k), MarkOf(entry, k), k, count, file);
        }
      }
    } else {
      for (; k < count; ++k) Number(source_.Line(entry, k), MarkOf(entry, k), k, count, 0);
    }
    EndLine(Continues::kNothing, 0);
  }

  // The character that follows the k-th number: 0 for none, and always 0
  // for a list without marks.
  char MarkOf(const Entry& entry, size_t k) const {
    if constexpr (Source::kMarked) {
      return MarkCharacter(source_.Mark(entry, k));
    } else {
      return 0;
    }
  }

  // A new line whose name column holds `text`; `plain`: it holds no line
  // end, so it is copied without a look for one.
  void StartLine(std::string_view text, bool plain) {
    ++page_lines_;
    if (plain) {
      line_.Append(text);
    } else {
      line_.Write(text);
    }
    if (rs_.ScreenFlag) echo_.Write(text);
  }

  // The number, the k-th of the entry's `count`, of group `file`, in the
  // next free field, with its mark directly after it (0: none).
  template <class Integer>
  void Number(Integer number, char mark, size_t k, size_t count, uint32_t file) {
    int at = 0;
    do {
      column_ += width_;
      if (column_ > kLastFieldColumn) {
        Wrap(k + 1 == count ? Continues::kLastNumber : file == 0 ? Continues::kNumbers : Continues::kGroupNumbers,
             file);
      }
      at = line_.Column();
    } while (at > column_);
    const auto value = static_cast<std::make_signed_t<Integer>>(number);
    line_.AppendNumberAfterBlanks(static_cast<size_t>(column_ - at), value);
    if (Source::kMarked && mark != 0) line_.MarkNumber(mark);
    if (rs_.ScreenFlag) {
      char room[kPrintedNumberRoom + 1];
      PadTo(echo_, column_);
      size_t length = PrintNumber(room, value);
      if (Source::kMarked && mark != 0) {
        room[length - 1] = mark;
        room[length++] = ' ';
      }
      echo_.Write({room, length});
    }
  }

  // Ends the entry's line and starts the next one, for more of its numbers.
  void Wrap(Continues continues, uint32_t file) {
    line_base_ = base_;
    EndLine(continues, file);
    ++page_lines_;
    column_ = line_base_ + width_;
  }

  // Ends the current line; then the page may break and the screen pause.
  void EndLine(Continues continues, uint32_t file) {
    line_.EndLine();
    if (rs_.ScreenFlag) echo_.EndLine();
    if (rs_.PaginateFlag && page_lines_ >= kPageLineLimit) BreakPage(continues, file);
    if (rs_.ScreenFlag && (echo_.Lines() >= kScreenPauseLines || last_entry_)) {
      PauseEcho(rs_, echo_);
      echo_.Restart();
    }
  }

  // The page is full: the next one's top, written to the file directly,
  // after the lines held; then the labels of an entry that goes on.
  void BreakPage(Continues continues, uint32_t file) {
    line_.HandOver();
    EjectPage(rs_);
    source_.NextPage();
    StartPageTop();
    switch (continues) {
      case Continues::kNothing:
      case Continues::kLastNumber:
        return;
      case Continues::kNumbers:
        // The label heads the numbers, and the entry's fields are now the
        // label's (it is longer than the word: they never move left).
        line_.Write(Label());
        base_ = FirstFieldColumn(Label(), width_);
        line_base_ = base_;
        return;
      case Continues::kGroupLine:
      case Continues::kGroupNumbers: {
        // The label on a line of its own, before the file's group.
        line_.Write(Label());
        line_.EndLine();
        ++page_lines_;
        if constexpr (Source::kGroups) {
          if (continues == Continues::kGroupLine) return;
          const std::string group = std::string(source_.GroupLabel(file)) + std::string(kContinuedLabel);
          line_.Write(group);
          line_base_ = std::max(base_, FirstFieldColumn(group, width_));
        }
        return;
      }
    }
  }

  std::string_view Label() {
    if (label_.empty()) label_ = source_.Continued(text_);
    return label_;
  }

  void StartPageTop() {
    StartPage(rs_, source_.PageFigure(), !source_.AtEnd());
    page_lines_ = rs_.PageLineCount;
  }

  RunState& rs_;
  Source& source_;
  const int width_;
  ListBuffer line_;
  ScreenEcho echo_;
  std::string_view text_;   // the entry's word
  std::string_view label_;  // the word and the continued label, once asked for
  int base_ = 0;                  // the column before its first field on each line
  int line_base_ = 0;             // the same for the line a wrap starts
  int column_ = 0;                // the column of the field last taken
  int64_t page_lines_ = 0;
  bool last_entry_ = false;
};

}  // namespace tarnwick
