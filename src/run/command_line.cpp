#include "run/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/text.h"
#include "run/include_switch.h"
#include "run/open_files.h"
#include "state/file_names.h"
#include "run/start_up.h"
#include "run/usage.h"
#include "tarnwick_version.h"

namespace tarnwick {
namespace {

// The number at the start of a text, 0 when it does not start with one:
// blanks skipped, an optional sign, digits with an optional point, and an
// optional exponent ("E" or "D").
double LeadingNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  std::string number;
  if (text[i] == '+' || text[i] == '-') number += text[i++];
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    const size_t start = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
    if (j > start) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

// The value of a "/L:n" or "/W:n" switch: the number after the first colon,
// taken only when it is greater than 0, rounded half to even, and held to
// `largest`, the most the setting can be (8 for the margin, the 32,767
// entries of the word table for the dimension). Returns false when the
// value is not taken (no colon, 0, not a number, negative): the setting
// then keeps what it had.
bool SwitchValue(std::string_view argument, int16_t largest, int16_t& value) {
  const size_t colon = argument.find(':');
  if (colon == std::string_view::npos) return false;
  const double number = LeadingNumber(argument.substr(colon + 1));
  if (!(number > 0)) return false;
  const double rounded = std::nearbyint(std::fmin(number, static_cast<double>(largest)));
  value = static_cast<int16_t>(rounded);
  return true;
}

}  // namespace

std::string JoinCommandText(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    text += argument;
  }
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

bool AsksForHelp(std::string_view command_text) {
  return command_text == "-h" || command_text == "--help" || command_text == "/?";
}

bool AsksForVersion(std::string_view command_text) { return command_text == "--version"; }

std::string VersionLine() { return std::string("tarnwick ") + kBuildVersion; }

namespace {

// Whether a slash at `at` of the command text, after `pending`, belongs to
// an "/i:" switch's directory: the directory being written (the text after
// the colon or the last semicolon) names an existing directory
// ("/i:../../pbwin/WinAPI"); or none is written yet and the slash starts a
// path from the root, the text up to the next slash naming a directory
// ("/i:/usr/pb/inc", with /usr a directory), as for names.
bool JoinsIncludeDirectory(std::string_view command_text, size_t at, const std::string& pending,
                           const std::function<bool(const std::string&)>& is_directory) {
  if (pending.size() < 3 || pending[0] != '/' || (pending[1] != 'i' && pending[1] != 'I')) return false;
  const size_t colon = pending.find(':');
  if (colon == std::string::npos) return false;
  const size_t semicolon = pending.find_last_of(';');
  const size_t start = (semicolon == std::string::npos || semicolon < colon ? colon : semicolon) + 1;
  const std::string directory = pending.substr(start);
  if (!directory.empty()) return is_directory(directory);
  const size_t end = command_text.find_first_of("/ ,;", at + 1);
  if (end == std::string_view::npos || command_text[end] != '/' || end == at + 1) return false;
  return is_directory(std::string(command_text.substr(at, end - at)));
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view command_text,
                                        const std::function<bool(const std::string&)>& is_directory) {
  std::vector<std::string> arguments;
  std::string pending;
  bool between = true;
  for (size_t at = 0; at < command_text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(command_text[at]);
    if (c == ' ' || c == ',') {
      if (!between) {
        between = true;
        arguments.push_back(pending);
        pending.clear();
      }
    } else if (c < 32) {
      // Control characters are dropped.
    } else if (c == '/') {
      if (pending == "/") continue;
      // A path as the shell writes it: the slash goes on the directory's
      // name. So does a slash after a directory at the root ("/home" of
      // "/home/jo/prog.bas"); a switch names no directory ("/p/u" with no
      // directory /p), so it is cut as always.
      if (!pending.empty() && is_directory &&
          (is_directory(pending) || JoinsIncludeDirectory(command_text, at, pending, is_directory))) {
        pending += '/';
        continue;
      }
      if (!pending.empty()) {
        arguments.push_back(pending);
      } else {
        between = false;
      }
      pending = "/";
    } else {
      between = false;
      pending += static_cast<char>(c);
    }
  }
  arguments.push_back(pending);
  return arguments;
}

namespace {

// The directory part of a name, up to and including its last backslash or
// slash; empty when it has none.
std::string_view DirectoryPart(std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? std::string_view() : name.substr(0, separator + 1);
}

bool KeptWhole(const std::string& word, const NameKind& kind_of) {
  if (word.find_first_of(" ,") == std::string::npos) return false;
  const native::PathKind kind = kind_of(word);
  if (kind == native::PathKind::kFile) return true;
  if (kind == native::PathKind::kDirectory) return false;
  const std::string_view directory = DirectoryPart(word);
  return !directory.empty() && kind_of(std::string(directory)) == native::PathKind::kDirectory;
}

}  // namespace

std::vector<std::string> SplitCommandWords(const std::vector<std::string>& words, const NameKind& kind_of) {
  const auto is_directory = [&](const std::string& name) { return kind_of(name) == native::PathKind::kDirectory; };
  std::vector<std::string> arguments;
  // The words up to the next one kept whole, cut as one command text.
  std::vector<std::string> run;
  const auto cut_run = [&] {
    const std::vector<std::string> pieces = SplitArguments(JoinCommandText(run), is_directory);
    arguments.insert(arguments.end(), pieces.begin(), pieces.end());
    run.clear();
  };
  for (const std::string& word : words) {
    if (KeptWhole(word, kind_of)) {
      if (!run.empty()) cut_run();
      arguments.push_back(word);
    } else {
      run.push_back(word);
    }
  }
  if (!run.empty() || arguments.empty()) cut_run();
  return arguments;
}

namespace {

// The key of an argument: its first two characters in upper case.
std::string KeyOf(std::string_view argument) { return UpperCase(argument.substr(0, 2)); }

bool IsSwitchKey(const std::string& key) {
  for (const char* k : {"/B", "/P", "/S", "/U", "/L", "/W", "/I", "/Q", "/D", "/M"}) {
    if (key == k) return true;
  }
  return false;
}

// The first file name is the source and the second the list; an empty
// argument counts as a name but fills no place, so the next name takes it.
void TakeName(const std::string& argument, std::string& source, std::string& list) {
  if (source.empty()) {
    source = argument;
  } else if (list.empty()) {
    list = argument;
  }
}

}  // namespace

ScreenRequest ScreenRequestOf(const std::vector<std::string>& words, const NameKind& kind_of) {
  ScreenRequest request;
  // Only a command with a "-" or a "q" in it can ask for anything, so no
  // other command looks at the disk here.
  const bool may_ask = std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return word.find_first_of("-qQ") != std::string::npos;
  });
  if (!may_ask) return request;
  std::string source, list;
  for (const std::string& argument : SplitCommandWords(words, kind_of)) {
    const std::string key = KeyOf(argument);
    if (key == "/Q") request.quiet = true;
    if (!IsSwitchKey(key)) TakeName(argument, source, list);
  }
  request.list_on_output = list == Files::kStandardOutput;
  return request;
}

std::vector<std::vector<std::string>> SeveralSources(const std::vector<std::string>& words, const NameKind& kind_of,
                                                     const std::function<bool(const std::string&)>& other_file) {
  std::vector<std::string> names, switches;
  for (const std::string& argument : SplitCommandWords(words, kind_of)) {
    if (IsSwitchKey(KeyOf(argument))) {
      switches.push_back(argument);
    } else if (!argument.empty()) {
      names.push_back(argument);
    }
  }
  const bool several = names.size() >= 3 || (names.size() == 2 && names[1] != Files::kStandardOutput &&
                                              kind_of(names[1]) == native::PathKind::kFile && other_file(names[1]));
  std::vector<std::vector<std::string>> runs;
  if (!several) return runs;
  for (const std::string& name : names) {
    runs.push_back({name});
    runs.back().insert(runs.back().end(), switches.begin(), switches.end());
  }
  return runs;
}

std::string DefaultListName(const std::string& source_name) {
  const size_t last_part = source_name.size() - BaseName(source_name).size();
  const size_t point = source_name.find('.', last_part);
  return (point == std::string::npos ? source_name : source_name.substr(0, point)) + ".tw";
}

void ParseCommandLine(RunState& rs) {
  rs.PaginateFlag = false;
  rs.ScreenFlag = false;
  rs.UpperCaseFlag = false;
  rs.OverrideFlag = false;
  rs.QuietFlag = false;
  rs.MaxLeftMargin = 8;
  rs.OverrideDim = 0;
  rs.SourceFileName.clear();
  rs.ListFileName.clear();

  // Asked for, the usage screen is no mistake: it ends the run normally.
  if (AsksForHelp(rs.CommandText)) ShowUsage(rs, kExitNormal);

  const auto kind_of = [&rs](const std::string& name) { return rs.files().KindOf(name); };
  for (const std::string& argument : SplitCommandWords(rs.CommandWords, kind_of)) {
    const std::string key = KeyOf(argument);
    if (key == "/B") {
      rs.FgColor = 7;
      rs.BgColor = 0;
      rs.screen().Color(rs.FgColor, rs.BgColor);
    } else if (key == "/P") {
      rs.PaginateFlag = true;
    } else if (key == "/S") {
      rs.ScreenFlag = true;
    } else if (key == "/U") {
      rs.UpperCaseFlag = true;
    } else if (key == "/L") {
      if (argument.find(':') == std::string::npos) {
        rs.LeftMargin = 0;
      } else {
        SwitchValue(argument, rs.MaxLeftMargin, rs.LeftMargin);
      }
    } else if (key == "/W") {
      if (argument.find(':') == std::string::npos) {
        rs.OverrideDim = 0;
      } else {
        SwitchValue(argument, std::numeric_limits<int16_t>::max(), rs.OverrideDim);
      }
      rs.OverrideFlag = true;
    } else if (key == "/I") {
      TakeIncludeSwitch(rs, argument);
    } else if (key == "/Q") {
      // Quiet: the host was made without a screen (ScreenRequestOf).
      rs.QuietFlag = true;
    } else if (key == "/D") {
      rs.DialectFlag = true;
    } else if (key == "/M") {
      rs.MarksFlag = true;
    } else {
      TakeName(argument, rs.SourceFileName, rs.ListFileName);
    }
  }

  if (rs.SourceFileName.empty()) ShowUsage(rs, kExitUsage);
  if (rs.ListFileName.empty()) rs.ListFileName = DefaultListName(rs.SourceFileName);
}

}  // namespace tarnwick
