#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/run_state.h"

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

// What a name names on disk: nothing, a file or a directory.
using NameKind = std::function<native::PathKind(const std::string& name)>;

// Cuts a command text into arguments at blanks, commas and slashes. A slash
// after text that names an existing directory (`is_directory`, when given,
// says so) does not cut: it joins, so "src/prog.bas/p" is "src/prog.bas"
// and "/p" when src is a directory, and "prog" and "/p" for "prog/p" when
// there is no directory prog. The same holds at the root: "/home/jo/x.bas"
// is one name when /home is a directory, and "/p/u" two switches when
// there is no directory /p. Inside an "/i:" switch the same holds for each
// directory it names: "/i:../inc/win;/usr/pb/inc/p" is the switch with
// ../inc/win and /usr/pb/inc, then /p, when those directories exist. Lone
// words are cut as always.
std::vector<std::string> SplitArguments(std::string_view command_text,
                                        const std::function<bool(const std::string&)>& is_directory = {});
// Cuts the program's arguments, as the shell handed them over, into
// arguments: as the command text they make (the words joined with single
// blanks, then cut by SplitArguments), except that a word with blanks or
// commas in it, which the shell can only have been given quoted, stays one
// name when it names an existing file, or when it has a directory part
// ("C:\Users\Jane Doe\" in "C:\Users\Jane Doe\prog.tw") that exists.
// A word without a directory part must name an existing file to stay
// whole, so "prog.bas out.lst" as one word is still two names, as before.
std::vector<std::string> SplitCommandWords(const std::vector<std::string>& words, const NameKind& kind_of);
// What the command asks of the screen, before the host is made: /q
// anywhere makes the run quiet, and the list name "-" (the second file
// name, exactly "-") puts the list on standard output. The same cutting
// and the same order of names as ParseCommandLine's.
ScreenRequest ScreenRequestOf(const std::vector<std::string>& words, const NameKind& kind_of);
// The runs of a command that names several sources, as a shell's glob
// does ("tarnwick *.bas"): when it names three or more files, or two of
// which the second is an existing file that is not a list (`other_file`
// says so), each name is the source of a run of its own, one after
// another in the order given, with every switch of the command and its
// default list name. Returns the words of each run; empty when the
// command is one run as it stands (one name, or a second that is a list,
// a new name or "-").
std::vector<std::vector<std::string>> SeveralSources(const std::vector<std::string>& words, const NameKind& kind_of,
                                                     const std::function<bool(const std::string&)>& other_file);
// Sets the switches and file names from rs.CommandWords; shows the usage
// screen (and ends the run) when it is asked for or no source file is
// named.
void ParseCommandLine(RunState& rs);
// The default list name: the name up to the first full stop of its last
// part (the part after the last backslash, slash or drive), plus ".tw";
// the directory is kept, so "my.dir\prog.bas" gives "my.dir\prog.tw".
std::string DefaultListName(const std::string& source_name);

}  // namespace tarnwick
