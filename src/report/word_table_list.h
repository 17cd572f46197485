// The entries of the single-file list, read from the sorted word table, for
// the list writer (report/entry_writer.h). A list without marks of use is
// written by report/list_writer.cpp and one with them (/m) by
// report/marked_lists.cpp, each writer in a file of its own, so that the
// list without marks is built as it would be without the other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/counter.h"
#include "report/entry_writer.h"
#include "state/run_state.h"
#include "words/status_line.h"

namespace tarnwick {

// Whether two words are the same text. Words are mostly short, and the
// words of neighbouring entries share their beginnings (they are sorted),
// so a short pair is compared from its end without a call.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 16) return a == b;
  for (size_t k = a.size(); k > 0; --k) {
    if (a[k - 1] != b[k - 1]) return false;
  }
  return true;
}

// The list of the sorted word table, positions 1 to NonReservedCount: each
// run of equal texts is one entry. Upper-case mode converts each word in
// the table just before it is compared, so the spellings of one word become
// one entry. The counts are 16 bits wide: the page number and the entry
// count overflow beyond 32,767, and a page beyond 999 shows as "%" and its
// number. The line counts only decide when a page breaks or the screen
// pauses, so they are left at 32,767 at the most: a list without pages is
// one page however long it grows. kMarkedList: the table keeps marks of
// use (/m), written after the numbers.
template <bool kMarkedList>
class WordTableList {
 public:
  // The positions first to last.
  struct Entry {
    std::string_view text;
    int first = 0;
    int last = 0;
  };
  static constexpr bool kPlainWords = false;  // a word may hold any byte
  static constexpr bool kGroups = false;
  static constexpr bool kMarked = kMarkedList;

  explicit WordTableList(RunState& rs) : rs_(rs), n_(rs.NonReservedCount) {
    rs.PageNumber = 1;
    rs.UniqueWordsPrinted = 0;
    // A word count beyond the table is a subscript out of range, not a read
    // past the end of the table.
    if (n_ > static_cast<int64_t>(rs.Words.size()) - 1) {
      RaiseFailure(failure::kSubscriptOutOfRange, place::kListBeyondTable);
    }
    if (rs.UpperCaseFlag && n_ >= 1) rs.Words.UpperCase(1);
  }

  bool Next(Entry& entry) {
    while (i_ < n_) {
      ++i_;
      if (rs_.UpperCaseFlag && i_ < n_) rs_.Words.UpperCase(Slot(i_ + 1));
      if (i_ < n_ && SameText(Text(i_), Text(i_ + 1))) continue;
      entry = {Text(i_), first_, i_};
      first_ = i_ + 1;
      return true;
    }
    return false;
  }
  bool AtEnd() const { return i_ >= n_; }
  static size_t Count(const Entry& entry) { return static_cast<size_t>(entry.last - entry.first + 1); }
  int16_t Line(const Entry& entry, size_t k) const { return rs_.Words.Line(Slot(entry.first) + k); }
  uint8_t Mark(const Entry& entry, size_t k) const { return rs_.Words.Mark(Slot(entry.first) + k); }
  // The label is appended to the word in the table, where it stays; the
  // string space accounts for the longer text.
  std::string_view Continued(std::string_view /*text*/) {
    const size_t slot = Slot(i_);
    rs_.Strings.Give(static_cast<int64_t>(rs_.Words.Text(slot).size()));
    rs_.Words.Append(slot, kContinuedLabel);
    rs_.Strings.Take(static_cast<int64_t>(rs_.Words.Text(slot).size()));
    return rs_.Words.Text(slot);
  }

  std::string PageFigure() const { return FormatMask(rs_.PageNumber, "###"); }
  void NextPage() { Increment(rs_.PageNumber, place::kListPageNumber); }
  void Started() { ShowStatusLine(rs_, Pass::kWriting); }
  void EntryWritten() {
    Increment(rs_.UniqueWordsPrinted, place::kUniqueWordsPrinted);
    UpdateStatusLine(rs_, Pass::kWriting);
  }
  void Finished(int64_t page_lines, int64_t screen_lines) {
    constexpr int64_t kMost = std::numeric_limits<int16_t>::max();
    rs_.PageLineCount = static_cast<int16_t>(std::min(page_lines, kMost));
    rs_.ScreenLineCount = static_cast<int16_t>(std::min(screen_lines, kMost));
  }

 private:
  static size_t Slot(int position) { return static_cast<size_t>(position); }
  std::string_view Text(int position) const { return rs_.Words.Text(Slot(position)); }

  RunState& rs_;
  const int16_t n_;
  // Table positions; int, so that position n + 1 of a full table of 32,767
  // words can be named.
  int i_ = 0;
  int first_ = 1;
};

// WriteList for a word table that keeps marks of use.
void WriteMarkedList(RunState& rs);

}  // namespace tarnwick
