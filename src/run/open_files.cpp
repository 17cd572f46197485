#include "run/open_files.h"

#include "run/command_line.h"
#include "run/defaults.h"
#include "run/start_up.h"
#include "run/text.h"

namespace tarnwick {
namespace {

[[noreturn]] void ShowNotFound(RunState& rs, const std::string& name) {
  Screen& screen = rs.screen();
  screen.Color(rs.FgColor, rs.BgColor);
  screen.Clear();
  rs.files().CloseAllQuietly();
  screen.Write("The file, " + UpperCase(name) + " was not found.  Please try again.");
  screen.EndLine();
  EndRun(rs, kExitFailure);
}

// The list file is never one of the files the run reads: an opening that
// would reach the source (the file layer refuses it) or the defaults file
// fails, so the fallback name is tried and neither is ever emptied.
bool OpenListFile(RunState& rs) {
  if (rs.files().SameFile(rs.ListFileName, kDefaultsFileName)) return false;
  return rs.files().OpenOutput(kListFile, rs.ListFileName);
}

}  // namespace

void OpenFiles(RunState& rs) {
  Files& files = rs.files();
  if (!files.OpenInput(kSourceFile, rs.SourceFileName)) {
    if (rs.SourceFileName.find('.') != std::string::npos) ShowNotFound(rs, rs.SourceFileName);
    rs.SourceFileName += ".bas";
    if (!files.OpenInput(kSourceFile, rs.SourceFileName)) ShowNotFound(rs, rs.SourceFileName);
  }
  rs.SourceSize = static_cast<float>(files.Length(kSourceFile));

  while (!OpenListFile(rs)) {
    if (rs.ListNameRetried) ShowNotFound(rs, rs.ListFileName);
    rs.ListNameRetried = true;
    rs.ListFileName = DefaultListName(rs.SourceFileName);
  }
  files.Close(kListFile);
}

void MakeBaseNames(RunState& rs) {
  rs.SourceBaseName = BaseName(rs.SourceFileName);
  rs.ListBaseName = BaseName(rs.ListFileName);
}

std::string BaseName(std::string_view path) {
  if (path.empty()) return {};
  const bool drive = path.find(':') == 1;
  const size_t backslash = path.rfind('\\');
  if (backslash != std::string_view::npos) return std::string(path.substr(backslash + 1));
  if (drive) return std::string(path.substr(2));
  return std::string(path);
}

}  // namespace tarnwick
