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
      // After a line number.
      {"30 $INCLUDE \"x.inc\"", true, "x.inc"},
      {"10 '$INCLUDE: 'x.inc'", true, "x.inc"},
      {"  100\t#Include Once \"y.inc\"", true, "y.inc"},
      {"20 REM $INCLUDE: 'z.bi'", true, "z.bi"},
      // An empty name is an include, of a blank name.
      {"$INCLUDE \"\"", true, ""},
      {"'$INCLUDE: ''", true, ""},
      {"$INCLUDE \"   \"", true, "   "},
      // Not includes.
      {"PRINT \"$INCLUDE \"\"x.inc\"\"\"", false, ""},  // in a string
      {"X = 1: $INCLUDE \"x.inc\"", false, ""},       // after a statement
      {"X = 1 ' $INCLUDE: 'x.bi'", false, ""},        // a comment after a statement
      {"' see $INCLUDE: 'x.bi'", false, ""},          // another comment
      {"REMARK $INCLUDE: 'x.bi'", false, ""},
      {"$INCLUDEX \"x.inc\"", false, ""},
      {"$INCLUDE x.inc", false, ""},                  // no literal
      {"$INCLUDE \"x.inc", false, ""},                // not closed
      {"30 X = 1: $INCLUDE \"x.inc\"", false, ""},    // after a statement after a line number
      {"30", false, ""},
      {"30   ", false, ""},
      {"3O $INCLUDE \"x.inc\"", false, ""},           // not a number
      {"30 PRINT \"$INCLUDE \"", false, ""},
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

// A line that is an include but for its closing quote gives the start of
// its name; every other line, an include among them, gives nothing.
TEST(IncludeLine, TheStartOfANameLeftOpen) {
  const struct {
    std::string line;
    bool open;
    std::string start;
  } cases[] = {
      {"$INCLUDE \"abc", true, "abc"},
      {"40 #include once \"dir\\lo", true, "dir\\lo"},
      {"'$INCLUDE: 'q", true, "q"},
      {"$INCLUDE \"", true, ""},
      {"$INCLUDE \"abc\"", false, ""},
      {"X = \"$INCLUDE \"abc", false, ""},
      {"$INCLUDEX \"abc", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto start = UnclosedIncludeName(c.line);
    ASSERT_EQ(start.has_value(), c.open);
    if (start) {
      EXPECT_EQ(*start, c.start);
    }
  }
}

}  // namespace
}  // namespace tarnwick
