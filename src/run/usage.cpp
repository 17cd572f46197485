#include "run/usage.h"

#include <string>
#include <string_view>

#include "run/start_up.h"

namespace tarnwick {

void ShowUsage(RunState& rs, int status) {
  Screen& screen = rs.screen();
  screen.Clear();
  screen.Write("               Tarnwick Source File Cross-Referencer for Power-BASIC");
  screen.EndLine();
  screen.Locate(1, 1);
  screen.Write("ver. " + rs.TarnwickVersion);
  screen.EndLine();
  screen.EndLine();
  static constexpr const char* kRows[] = {
      " Tarnwick reads in a Power-BASIC source file (ASCII) and prints out a variable",
      " cross-reference list to a text file. Variable names are listed alphabetically,",
      " followed by the physical source file lines where they appear.",
      "",
      " Switches:  /bw  Set screen colors to black & white.",
      "            /p   Paginate output file and print page headers.",
      "            /u   Print variables in output file in upper case.",
      "            /s   Print the list to the screen as well as to file.",
      "            /l:n Set the printer left margin n columns.",
      "            /w:n Over-ride Tarnwick' word array dimension calculation.",
      "",
      " Syntax:",
      "     tarnwick infile[.ext] [outfile][.ext] [/bw][/p][/u][/s][/l:n][/w:n]",
  };
  // Asked for (--help, -h, /?), the screen also shows the /i, /d, /q and /m
  // switches and the list name "-"; the screen of a command without a
  // source file stays as it always was. (The syntax row names only "[/i]"
  // after them: one more would fill the row's 80 columns.)
  static constexpr const char* kIncludeRows[] = {
      "            /i   Read the INClude files too: one list for the whole program.",
      "            /i:d Look for INClude files in the directories d as well (d;d).",
      "            /d   Read the Windows compilers' dialect: names_with_underscores",
      "                 and their reserved words (DWORD, DIALOG, CB.HNDL, ...).",
      "            /q   Quiet: no screen and no pauses; a failure still reported.",
      "            /m   Mark uses: @ declared, * given a value; report unused names.",
      "            -    As the outfile: write the list to standard output.",
  };
  const bool asked = status == kExitNormal;
  for (const char* row : kRows) {
    const std::string_view text = row;
    if (asked && text.starts_with("     tarnwick ")) {
      screen.Write(std::string(text) + "[/i]");
    } else {
      screen.Write(text);
    }
    screen.EndLine();
    if (asked && text.starts_with("            /w:n")) {
      for (const char* include_row : kIncludeRows) {
        screen.Write(include_row);
        screen.EndLine();
      }
    }
  }
  rs.host.Pause(1);
  FlushKeyboard(rs.host);
  rs.host.EndProcess(status);
}

}  // namespace tarnwick
