#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/run_state.h"

namespace tarnwick {

// The command text of a run: the program's arguments joined with single
// blanks, from the first character that is not a blank.
std::string JoinCommandText(const std::vector<std::string>& arguments);

// Requests answered in place of a run, recognised only when they are the
// whole command text, exactly as written here: "-h", "--help" or "/?" ask
// for the usage screen, "--version" for the version line. Anything else,
// "--HELP" or "--help /p" say, is read as names and switches.
bool AsksForHelp(std::string_view command_text);
bool AsksForVersion(std::string_view command_text);
// "tarnwick " and the version of this build, without a line end.
std::string VersionLine();

std::vector<std::string> SplitArguments(std::string_view command_text);
// Sets the switches and file names from rs.CommandText; shows the usage
// screen (and ends the run) when it is asked for or no source file is
// named.
void ParseCommandLine(RunState& rs);
// The default list name: the part before the first full stop, plus ".tw".
std::string DefaultListName(const std::string& source_name);

}  // namespace tarnwick
