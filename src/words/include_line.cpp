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

// The text between `quote` at `at` and the next `quote`; nothing when the
// line has no closing quote or the text between is empty.
std::optional<std::string_view> Quoted(std::string_view line, size_t at, char quote) {
  if (at >= line.size() || line[at] != quote) return std::nullopt;
  const size_t close = line.find(quote, at + 1);
  if (close == std::string_view::npos || close == at + 1) return std::nullopt;
  return line.substr(at + 1, close - at - 1);
}

std::optional<IncludeLine> Metacommand(std::string_view line, size_t at) {
  if (!HasWholeWordAt(line, at + 1, "INCLUDE", '"')) return std::nullopt;
  IncludeLine include;
  at = SkipBlanks(line, at + 8);
  if (HasWholeWordAt(line, at, "ONCE", '"')) at = SkipBlanks(line, at + 4);
  const auto name = Quoted(line, at, '"');
  if (!name) return std::nullopt;
  include.name = *name;
  return include;
}

std::optional<IncludeLine> CommentForm(std::string_view line, size_t at) {
  at = SkipBlanks(line, at);
  if (!HasWordAt(line, at, "$INCLUDE:")) return std::nullopt;
  const auto name = Quoted(line, SkipBlanks(line, at + 9), '\'');
  if (!name) return std::nullopt;
  return IncludeLine{*name};
}

}  // namespace

std::optional<IncludeLine> IncludeAt(std::string_view line, size_t at) {
  switch (line[at]) {
    case '$':
    case '#':
      return Metacommand(line, at);
    case '\'':
      return CommentForm(line, at + 1);
    case 'R':
    case 'r':
      if (!HasWholeWordAt(line, at, "REM", ' ')) return std::nullopt;
      return CommentForm(line, at + 3);
    default:
      return std::nullopt;
  }
}

}  // namespace tarnwick
