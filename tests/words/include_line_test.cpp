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
  } cases[] = {
      {"$INCLUDE \"pbprn.inc\"", true, "pbprn.inc"},
      {"  \t$include\"x.inc\"", true, "x.inc"},
      {"#INCLUDE \"WIN32API.INC\"", true, "WIN32API.INC"},
      {"#Include Once \"a\\b.inc\"   ' the API", true, "a\\b.inc"},
      {"#INCLUDE ONCE\"x.inc\"", true, "x.inc"},
      {"'$INCLUDE: 'qb.bi'", true, "qb.bi"},
      {"' $include:'qb.bi'", true, "qb.bi"},
      {"REM $INCLUDE: 'qb.bi'", true, "qb.bi"},
      {"rem\t$Include:   'dir/qb.bi' more", true, "dir/qb.bi"},
      // Not includes.
      {"PRINT \"$INCLUDE \"\"x.inc\"\"\"", false, ""},  // in a string
      {"X = 1: $INCLUDE \"x.inc\"", false, ""},       // after a statement
      {"X = 1 ' $INCLUDE: 'x.bi'", false, ""},        // a comment after a statement
      {"' see $INCLUDE: 'x.bi'", false, ""},          // another comment
      {"REMARK $INCLUDE: 'x.bi'", false, ""},
      {"$INCLUDEX \"x.inc\"", false, ""},
      {"$INCLUDE x.inc", false, ""},                  // no literal
      {"$INCLUDE \"x.inc", false, ""},                // not closed
      {"$INCLUDE \"\"", false, ""},                   // names nothing
      {"'$INCLUDE 'x.bi'", false, ""},                // no colon
      {"'$INCLUDE: \"x.bi\"", false, ""},             // double quotes
      {"#INCLUDE ONCE ONCE \"x\"", false, ""},
      {"$IF 0", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto found = FindInclude(c.line);
    ASSERT_EQ(found.has_value(), c.include);
    if (!found) continue;
    EXPECT_EQ(found->name, c.name);
  }
}

}  // namespace
}  // namespace tarnwick
