#include "run/open_files.h"

#include <algorithm>

#include "base/text.h"
#include "console/glyphs.h"
#include "report/page_headers.h"
#include "run/command_line.h"
#include "run/defaults.h"
#include "run/start_up.h"
#include "state/file_names.h"
#include "words/include_resolver.h"

namespace tarnwick {
namespace {

// The list file is never one of the files the run reads: an opening that
// would reach the source (the file layer refuses it) or the defaults file
// fails, so the fallback name is tried and neither is ever emptied.
//
// Nor is it any other file of the user's: an existing regular file is
// replaced only when it is empty already or is a list written before (an
// old list being rerun). Anything else, such as the second source of
// "tarnwick *.bas", which the shell makes "tarnwick a.bas b.bas", is a
// list file that cannot be created: the default name is tried instead.
// Devices and new files are not affected.
//
// Sets `reason` to the line that says why, when it fails.
bool OpenListFile(RunState& rs, std::string& reason) {
  if (rs.ListFileName != Files::kStandardOutput && rs.files().SameFile(rs.ListFileName, kDefaultsFileName)) {
    reason = "It is the defaults file.";
    return false;
  }
  if (rs.files().TryOutput(rs.ListFileName, LooksLikeList)) return true;
  reason = NotOpenedReason(rs.files().WhyNotOpened());
  return false;
}

// Where names are case-sensitive (POSIX), a source "prog.bas" that is not
// there is looked for as INClude names are, without regard to letter case
// in each part of its path ("FILEUTIL" finds FILEUTIL.BAS), the first match
// in byte order. Only a file whose name differs from the one tried in
// letter case alone is taken; it is opened, and its name becomes the
// source's. The list's default name stays the one made from the name as
// typed.
bool OpenSourceIgnoringCase(RunState& rs) {
  const SystemProbe probe;
  if (!probe.CaseSensitive()) return false;
  Files& files = rs.files();
  const Resolution found = IncludeResolver(probe).Resolve(rs.SourceFileName, files.WorkingDirectory(), {});
  if (found.outcome != Resolution::Outcome::kFound) return false;
  if (UpperCase(BaseName(found.path)) != UpperCase(BaseName(rs.SourceFileName))) return false;
  // The path as found, from the working directory as the name was.
  std::string opened = found.path;
  const std::string within = files.WorkingDirectory() + "/";
  if (opened.compare(0, within.size(), within) == 0) opened.erase(0, within.size());
  if (files.HostPath(opened).empty() || !files.OpenInput(kSourceFile, opened)) return false;
  rs.SourceFileName = opened;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

void ShowNotFound(RunState& rs, const std::string& name, const std::string& reason) {
  Screen& screen = rs.screen();
  screen.Color(rs.FgColor, rs.BgColor);
  screen.Clear();
  rs.files().CloseAllQuietly();
  screen.Write("The file, " + UpperCase(Cp437FromUtf8(name)) + " was not found.  Please try again.");
  screen.EndLine();
  if (!reason.empty()) {
    screen.Write(reason);
    screen.EndLine();
  }
  EndRun(rs, kExitFailure);
}

void OpenFiles(RunState& rs) {
  Files& files = rs.files();
  if (!files.OpenInput(kSourceFile, rs.SourceFileName)) {
    if (rs.SourceFileName.find('.') != std::string::npos) ShowNotFound(rs, rs.SourceFileName, NotOpenedReason(files.WhyNotOpened()));
    rs.SourceFileName += ".bas";
    if (!files.OpenInput(kSourceFile, rs.SourceFileName)) {
      const OpenFailure why = files.WhyNotOpened();
      if (why != OpenFailure::kMissing || !OpenSourceIgnoringCase(rs)) ShowNotFound(rs, rs.SourceFileName, NotOpenedReason(why));
    }
  }
  rs.SourceSize = static_cast<float>(files.Length(kSourceFile));
  rs.SourceSizeKnown = files.IsRegular(kSourceFile);

  std::string reason;
  while (!OpenListFile(rs, reason)) {
    if (rs.ListNameRetried) ShowNotFound(rs, rs.ListFileName, reason);
    rs.ListNameRetried = true;
    rs.ListFileName = DefaultListName(rs.SourceFileName);
  }
  // Only tried: an old list stays as it is until the new one is written
  // whole (Files::OpenOutput).
}

// The names as the screen and the list show them: the characters of a
// UTF-8 name in code page 437 (console/glyphs.h), so that "café.bas" shows
// as CAFÉ.BAS and not as the glyphs of its UTF-8 bytes.
void MakeBaseNames(RunState& rs) {
  rs.SourceBaseName = Cp437FromUtf8(BaseName(rs.SourceFileName));
  rs.ListBaseName = Cp437FromUtf8(BaseName(rs.ListFileName));
}

bool LooksLikeList(std::string_view head) {
  if (head.size() >= 3 && head[0] == '\x1b' && head[1] == 'l') head.remove_prefix(3);
  if (!StartsWith(head, "\r\n")) return false;
  head.remove_prefix(2);
  if (StartsWith(head, "\r\n")) head.remove_prefix(2);
  // MM-DD-YYYY
  if (head.size() < 10) return false;
  for (size_t i = 0; i < 10; ++i) {
    if (i == 2 || i == 5 ? head[i] != '-' : !IsDigit(head[i])) return false;
  }
  head.remove_prefix(10);
  head.remove_prefix(std::min(head.find_first_not_of(' '), head.size()));
  return StartsWith(head, kListTitle) || StartsWith(head, kPageTitleStart);
}

}  // namespace tarnwick
