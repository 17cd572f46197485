#include "report/use_reports.h"

#include "base/number_text.h"
#include "base/text.h"
#include "console/text_layout.h"
#include "words/use_marks.h"

namespace tarnwick {
namespace {

constexpr int kFileColumn = 26;

bool EndsInParentheses(std::string_view text) { return text.size() >= 2 && text.substr(text.size() - 2) == "()"; }

}  // namespace

void UseReports::Begin(std::string_view text) {
  const bool parentheses = EndsInParentheses(text);
  std::string key(parentheses ? text.substr(0, text.size() - 2) : text);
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

void UseReports::Write(LineSink& out, const std::function<std::string(uint32_t)>& file_label) const {
  const auto report = [&](std::string_view heading, auto chosen, bool definition) {
    out.EndLine();
    out.Write(heading);
    out.EndLine();
    bool none = true;
    for (const Name& name : names_) {
      if (!chosen(name)) continue;
      none = false;
      out.Write("  " + name.text);
      PadTo(out, kFileColumn);
      const uint32_t file = definition ? name.defined_file : name.file;
      const uint64_t line = definition ? name.defined_line : name.line;
      out.Write(file_label(file) + " line " + std::to_string(line));
      out.EndLine();
    }
    if (none) {
      out.Write("  None.");
      out.EndLine();
    }
  };
  report("Names on one line only:", [](const Name& n) { return n.one_line; }, false);
  report("Declared, never used:", [](const Name& n) { return n.all_declared; }, false);
  report("Procedures and labels never used:", [](const Name& n) { return n.defined && !n.used; }, true);
}

}  // namespace tarnwick
