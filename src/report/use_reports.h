// The reports of the marks of use (/m), at the end of the summary: names
// that stand on one line only, names declared and never used, procedures
// and labels never used. Names are compared without letter case and
// without a trailing "()", so SUB Report(...) and CALL Report(...) are one
// name, and a FUNCTION's own name assigned inside it is the FUNCTION.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>


namespace tarnwick {

class UseReports {
 public:
  // The entries of the list, in list order: Begin with the entry's text,
  // then each of its occurrences (the file, 0 for the single file or the
  // main file, its line and its mark, a Use value).
  void Begin(std::string_view text);
  // Room for the names of `entries` entries, taken at once.
  void Reserve(size_t entries) { names_.reserve(entries); }
  void Occurrence(uint32_t file, uint64_t line, uint8_t mark);

  // The three reports, each a heading and a row per name (the name, its
  // file's label and its line) in list order, or "  None." for none; every
  // line ended by CR LF, appended to `out`. labels[f] is file f's.
  void Write(std::string& out, const std::vector<std::string>& labels) const;

 private:
  struct Name {
    std::string key;   // upper case, without "()"
    std::string text;  // the first spelling in list order
    uint32_t file = 0;
    uint64_t line = 0;
    bool one_line = true;
    bool all_declared = true;
    bool used = false;  // an occurrence without a mark
    bool defined = false;
    uint32_t defined_file = 0;
    uint64_t defined_line = 0;
    bool any = false;
  };
  std::vector<Name> names_;
  size_t current_ = 0;
};

}  // namespace tarnwick
