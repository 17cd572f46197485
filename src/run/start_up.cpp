#include "run/start_up.h"

namespace tarnwick {

void StartUp(RunState& rs) {
  Screen& screen = rs.screen();
  // The screen is cleared before any colour is chosen: in the terminal's
  // own colours.
  screen.Clear();
  rs.files().CloseAllQuietly();
  // Yellow on blue; white on black (the colours of /bw) when the
  // environment asks for no colours.
  rs.FgColor = rs.host.WithoutColours() ? 7 : 14;
  rs.BgColor = rs.host.WithoutColours() ? 0 : 1;
  rs.CursorRowStack.fill(0);
  rs.CursorColStack.fill(0);
  rs.CursorDepth = 0;
}

void ShowBanner(RunState& rs) {
  Screen& screen = rs.screen();
  screen.Color(rs.FgColor, rs.BgColor);
  screen.Locate(10, 18);
  screen.Write("Initializing Tarnwick.   Please wait ");
  screen.Color(rs.FgColor + Screen::kBlink, rs.BgColor);
  screen.Write("...");
  screen.EndLine();
  screen.Color(rs.FgColor, rs.BgColor);
  rs.host.Present();
}

void EndRun(RunState& rs, int status) {
  rs.files().CloseAllQuietly();
  rs.host.Pause(1);
  FlushKeyboard(rs.host);
  rs.host.EndProcess(status);
}

}  // namespace tarnwick
