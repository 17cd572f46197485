/*
 * Ends the run through std::exit with the status that EndProgram hands to Exit; the other calls
 * have fixed answers, so no key is waiting and WaitKey returns a blank at once.
 */
#include "console/terminal_host.h"
#include <cstdlib>
namespace tarnwick {
TerminalHost::TerminalHost() : Host(files_) {}
TerminalHost::~TerminalHost() = default;
void TerminalHost::Present() {}
void TerminalHost::Beep() {}
bool TerminalHost::KeyWaiting() { return false; }
int TerminalHost::WaitKey() { return ' '; }
std::string TerminalHost::TimeOfDay() { return "00:00:00"; }
std::string TerminalHost::Date() { return "01-01-2000"; }
void TerminalHost::Pause(int) {}
int32_t TerminalHost::FreeStackSpace() { return 0; }
void TerminalHost::Exit(int status) { std::exit(status); }
}  // namespace tarnwick
