#include "report/use_reports.h"

#include "base/number_text.h"
#include "base/text.h"
#include "words/use_marks.h"

namespace tarnwick {
namespace {

constexpr int kFileColumn = 26;

}  // namespace

void UseReports::Begin(std::string_view text) {
  std::string key(WithoutParentheses(text));
  const bool parentheses = key.size() != text.size();
  UpperCaseInPlace(key.data(), key.size());
  if (!names_.empty() && names_.back().key == key) {
    current_ = names_.size() - 1;
    return;
  }
  // The list is in the order of the upper-case texts, so a name's spelling
  // with "()" comes after the one without it, and every entry between them
  // begins with the name.
  if (parentheses) {
    for (size_t k = names_.size(); k > 0; --k) {
      const std::string& before = names_[k - 1].key;
      if (before == key) {
        current_ = k - 1;
        return;
      }
      if (!before.starts_with(key)) break;
    }
  }
  names_.push_back(Name{std::move(key), std::string(text)});
  current_ = names_.size() - 1;
}

void UseReports::Occurrence(uint32_t file, uint64_t line, uint8_t mark) {
  Name& name = names_[current_];
  if (!name.any) {
    name.any = true;
    name.file = file;
    name.line = line;
  } else if (name.file != file || name.line != line) {
    name.one_line = false;
  }
  if (mark < static_cast<uint8_t>(Use::kDeclared)) name.all_declared = false;
  if (mark == static_cast<uint8_t>(Use::kNone)) name.used = true;
  if (mark == static_cast<uint8_t>(Use::kDefined) && !name.defined) {
    name.defined = true;
    name.defined_file = file;
    name.defined_line = line;
  }
}

void UseReports::Write(std::string& out, const std::vector<std::string>& labels) const {
  // A row is built straight into the text: the reports of a program of
  // many names are as long as its list.
  const auto row = [&](const Name& name, uint32_t file, uint64_t line) {
    out += "  ";
    out += name.text;
    // Padded to the file's column, or, past it, on a line of its own to
    // it, as every column of the summary is padded.
    const size_t column = 3 + name.text.size();
    if (column > static_cast<size_t>(kFileColumn)) {
      out += "\r\n";
      out.append(static_cast<size_t>(kFileColumn) - 1, ' ');
    } else {
      out.append(static_cast<size_t>(kFileColumn) - column, ' ');
    }
    out += labels[file];
    out += " line ";
    char digits[24];
    char* const end = digits + sizeof digits;
    out.append(DigitsBefore(end, line), end);
    out += "\r\n";
  };
  // Room for a row of every name in each report at most once, the usual
  // row taken as 48 bytes.
  size_t rows = 0;
  for (const Name& name : names_) rows += (name.one_line ? 1 : 0) + (name.all_declared ? 1 : 0) + (name.defined ? 1 : 0);
  out.reserve(out.size() + 128 + 48 * rows);
  const auto report = [&](std::string_view heading, auto chosen, bool definition) {
    out += "\r\n";
    out += heading;
    out += "\r\n";
    bool none = true;
    for (const Name& name : names_) {
      if (!chosen(name)) continue;
      none = false;
      row(name, definition ? name.defined_file : name.file, definition ? name.defined_line : name.line);
    }
    if (none) out += "  None.\r\n";
  };
  report("Names on one line only:", [](const Name& n) { return n.one_line; }, false);
  report("Declared, never used:", [](const Name& n) { return n.all_declared; }, false);
  report("Procedures and labels never used:", [](const Name& n) { return n.defined && !n.used; }, true);
}

}  // namespace tarnwick
