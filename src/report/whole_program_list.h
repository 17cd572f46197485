// The entries of a whole program's list, read from the sorted program, for
// the list writer (report/entry_writer.h). A list without marks of use is
// written by report/program_list.cpp and one with them (/m) by
// report/marked_lists.cpp, each writer in a file of its own, so that the
// list without marks is built as it would be without the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/wide_figures.h"
#include "report/entry_writer.h"
#include "report/list_buffer.h"
#include "words/program.h"
#include "words/program_sort.h"
#include "words/program_status.h"

namespace tarnwick {

// The list of a sorted whole program: each further file's group headed by
// its label behind two blanks. The counts have no ceiling: 64 bits, and a
// page number of any size shown whole.
template <bool kMarkedList>
class WholeProgramList {
 public:
  using Entry = ProgramEntry;
  static constexpr bool kPlainWords = true;  // the reader ends a line at every line end
  static constexpr bool kGroups = true;
  static constexpr bool kMarked = kMarkedList;

  explicit WholeProgramList(RunState& rs)
      : rs_(rs), p_(*rs.Program), entries_(p_, rs.UpperCaseFlag), status_(rs, Pass::kWriting) {
    for (const ProgramFile& f : p_.files) {
      group_labels_.push_back("  " + f.label);
      plain_labels_.push_back(HoldsLineEnd(group_labels_.back()) ? 0 : 1);
    }
  }

  bool Next(Entry& entry) { return entries_.Next(entry); }
  bool AtEnd() const { return entries_.AtEnd(); }
  static size_t Count(const Entry& entry) { return entry.occurrences.size(); }
  static uint32_t Line(const Entry& entry, size_t k) { return entry.occurrences[k].line; }
  static uint32_t File(const Entry& entry, size_t k) { return entry.occurrences[k].file; }
  static uint8_t Mark(const Entry& entry, size_t k) { return entry.marks[k]; }
  std::string_view GroupLabel(uint32_t file) const { return group_labels_[file]; }
  bool PlainGroupLabel(uint32_t file) const { return plain_labels_[file] != 0; }
  std::string_view Continued(std::string_view text) {
    label_.assign(text);
    label_ += kContinuedLabel;
    return label_;
  }

  std::string PageFigure() const { return WideMask(static_cast<double>(p_.pages), "###"); }
  void NextPage() { ++p_.pages; }
  void Started() {
    Status();
    status_.Name(rs_.ListBaseName);
  }
  void EntryWritten() {
    ++p_.entries_printed;
    Status();
  }
  void Finished(int64_t /*page_lines*/, int64_t /*screen_lines*/) {}

 private:
  void Status() { status_.Update(p_.pages, p_.entries_printed); }

  RunState& rs_;
  WholeProgram& p_;
  ProgramEntries entries_;
  ProgramStatusLine status_;
  std::vector<std::string> group_labels_;
  std::vector<uint8_t> plain_labels_;  // of each: 1 when it holds no line end
  std::string label_;
};

// WriteProgramList for a program that keeps marks of use.
void WriteMarkedProgramList(RunState& rs);

}  // namespace tarnwick
