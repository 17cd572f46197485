/*
 * Gives FindInclude one source line at a time and checks whether it is an include and, if so, its
 * name and two flags. Two forms count: $INCLUDE or #INCLUDE with a name in double quotes, and a
 * comment holding $INCLUDE, a colon and a name in single quotes. Either must come first on its
 * line, blanks aside, and letters may be of any case.
 */
#include "words/include_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

TEST(IncludeLine, TheFormsOfAnIncludeAndWhatIsNone) {
  const struct {
    std::string line;
    bool include;
    std::string name;
    // True where one ONCE follows the keyword, even with no blank before the quote; a second ONCE
    // makes the line no include.
    bool once;
    bool comment;
  } cases[] = {
      {"$INCLUDE \"pbprn.inc\"", true, "pbprn.inc", false, false},
      {"  \t$include\"x.inc\"", true, "x.inc", false, false},
      {"#INCLUDE \"WIN32API.INC\"", true, "WIN32API.INC", false, false},
      {"#Include Once \"a\\b.inc\"   ' the API", true, "a\\b.inc", true, false},
      {"#INCLUDE ONCE\"x.inc\"", true, "x.inc", true, false},
      {"'$INCLUDE: 'qb.bi'", true, "qb.bi", false, true},
      {"' $include:'qb.bi'", true, "qb.bi", false, true},
      {"REM $INCLUDE: 'qb.bi'", true, "qb.bi", false, true},
      {"rem\t$Include:   'dir/qb.bi' more", true, "dir/qb.bi", false, true},
      // Not includes.
      {"PRINT \"$INCLUDE \"\"x.inc\"\"\"", false, "", false, false},  // in a string
      {"X = 1: $INCLUDE \"x.inc\"", false, "", false, false},       // after a statement
      {"X = 1 ' $INCLUDE: 'x.bi'", false, "", false, false},        // a comment after a statement
      {"' see $INCLUDE: 'x.bi'", false, "", false, false},          // another comment
      {"REMARK $INCLUDE: 'x.bi'", false, "", false, false},
      {"$INCLUDEX \"x.inc\"", false, "", false, false},
      {"$INCLUDE x.inc", false, "", false, false},                  // no literal
      {"$INCLUDE \"x.inc", false, "", false, false},                // not closed
      {"$INCLUDE \"\"", false, "", false, false},                   // names nothing
      {"'$INCLUDE 'x.bi'", false, "", false, false},                // no colon
      {"'$INCLUDE: \"x.bi\"", false, "", false, false},             // double quotes
      {"#INCLUDE ONCE ONCE \"x\"", false, "", false, false},
      {"$IF 0", false, "", false, false},
      {"", false, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto found = FindInclude(c.line);
    ASSERT_EQ(found.has_value(), c.include);
    // A line that is no include gives an empty result, so the name and flags in its row are not
    // compared.
    if (!found) continue;
    EXPECT_EQ(found->name, c.name);
    EXPECT_EQ(found->once, c.once);
    EXPECT_EQ(found->comment, c.comment);
  }
}

}  // namespace
}  // namespace tarnwick
