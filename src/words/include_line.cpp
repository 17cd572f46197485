#include "words/include_line.h"

#include <cstddef>

#include "base/text.h"

namespace tarnwick {
namespace {


// Whether `line` holds `upper` (upper-case letters and signs) at `at`, in
// any case.
bool HasWordAt(std::string_view line, size_t at, std::string_view upper) {
  return line.size() - at >= upper.size() && UpperCaseIs(line.substr(at, upper.size()), upper);
}

// The same, and the word ends there: at the end of the line, a blank, a
// tab, or `or_before`.
bool HasWholeWordAt(std::string_view line, size_t at, std::string_view upper, char or_before) {
  if (!HasWordAt(line, at, upper)) return false;
  const size_t end = at + upper.size();
  return end == line.size() || IsBlank(line[end]) || line[end] == or_before;
}

// The text between `quote` at `at` and the next `quote`, empty as well;
// nothing when the line has no closing quote, which `unclosed` then tells
// (when given).
std::optional<std::string_view> Quoted(std::string_view line, size_t at, char quote, std::optional<std::string_view>* unclosed) {
  if (at >= line.size() || line[at] != quote) return std::nullopt;
  const size_t close = line.find(quote, at + 1);
  if (close == std::string_view::npos) {
    if (unclosed != nullptr) *unclosed = line.substr(at + 1);
    return std::nullopt;
  }
  return line.substr(at + 1, close - at - 1);
}

std::optional<IncludeLine> Metacommand(std::string_view line, size_t at, std::optional<std::string_view>* unclosed) {
  if (!HasWholeWordAt(line, at + 1, "INCLUDE", '"')) return std::nullopt;
  IncludeLine include;
  at = SkipBlanks(line, at + 8);
  if (HasWholeWordAt(line, at, "ONCE", '"')) at = SkipBlanks(line, at + 4);
  const auto name = Quoted(line, at, '"', unclosed);
  if (!name) return std::nullopt;
  include.name = *name;
  return include;
}

std::optional<IncludeLine> CommentForm(std::string_view line, size_t at, std::optional<std::string_view>* unclosed) {
  at = SkipBlanks(line, at);
  if (!HasWordAt(line, at, "$INCLUDE:")) return std::nullopt;
  const auto name = Quoted(line, SkipBlanks(line, at + 9), '\'', unclosed);
  if (!name) return std::nullopt;
  return IncludeLine{*name};
}

std::optional<IncludeLine> FormAt(std::string_view line, size_t at, std::optional<std::string_view>* unclosed) {
  switch (line[at]) {
    case '$':
    case '#':
      return Metacommand(line, at, unclosed);
    case '\'':
      return CommentForm(line, at + 1, unclosed);
    case 'R':
    case 'r':
      if (!HasWholeWordAt(line, at, "REM", ' ')) return std::nullopt;
      return CommentForm(line, at + 3, unclosed);
    default:
      return std::nullopt;
  }
}

// The place after the line number whose first digit is at `at`, and the
// blanks and tabs after it.
size_t AfterLineNumber(std::string_view line, size_t at) {
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  return SkipBlanks(line, at);
}

}  // namespace

std::optional<IncludeLine> IncludeAt(std::string_view line, size_t at) { return FormAt(line, at, nullptr); }

std::optional<IncludeLine> IncludeAfterLineNumber(std::string_view line, size_t at) {
  at = AfterLineNumber(line, at);
  if (at == line.size()) return std::nullopt;
  return FormAt(line, at, nullptr);
}

std::optional<std::string_view> UnclosedIncludeName(std::string_view line) {
  size_t at = SkipBlanks(line, 0);
  if (at < line.size() && line[at] >= '0' && line[at] <= '9') at = AfterLineNumber(line, at);
  if (at == line.size()) return std::nullopt;
  std::optional<std::string_view> unclosed;
  if (FormAt(line, at, &unclosed)) return std::nullopt;
  return unclosed;
}

}  // namespace tarnwick
