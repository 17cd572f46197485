// Whether a source line includes another file, and which.
//
// An include is a line whose first word (after blanks and tabs) is
// $INCLUDE or #INCLUDE, in any case, optionally followed by ONCE, then a
// string literal naming the file:
//
//     $INCLUDE "pbprn.inc"        #include once "win32api.inc"
//
// or a comment, "'" or REM, whose text starts (after blanks and tabs) with
// $INCLUDE: followed by the name in single quotes:
//
//     '$INCLUDE: 'qb.bi'          REM $include: 'qb.bi'
//
// Anything else is not an include: the words in a string, after a statement
// on the same line, or in any other comment. The literal must be closed on
// the line and must name something (an empty name is no include); what
// follows the closing quote is not looked at.
#pragma once

#include <optional>
#include <string_view>

namespace tarnwick {

struct IncludeLine {
  std::string_view name;  // as written between the quotes, within the line
  bool once = false;      // #INCLUDE ONCE
  bool comment = false;   // the comment form
};

std::optional<IncludeLine> FindInclude(std::string_view line);

}  // namespace tarnwick
