// What each platform hands the program when it starts: its arguments, and
// standard streams that write bytes as they stand.
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// The arguments after the program's name, each as UTF-8 text. On POSIX
// they are argv as it stands (the file system's bytes). On Windows they
// come from the wide command line, split as Windows programs split it
// (CommandLineToArgvW), so that a name outside the ANSI code page
// (жук.bas on a Western system) reaches its file; the file calls turn them
// back into UTF-16.
std::vector<std::string> ProcessArguments(int argc, char** argv);

// Standard output and standard error write every byte as it stands: on
// Windows they leave the C runtime's text mode, which writes each line end
// as CR LF, so that "--version" and the messages end their lines in LF as
// everything else the program writes does. Nothing to do on POSIX.
void UseBinaryStandardStreams();

}  // namespace tarnwick
