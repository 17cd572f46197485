// The rules of the whole program's collection that stand apart from reading
// files: the names the list shows for them.
#include "words/program_collect.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwick {
namespace {

TEST(FileLabels, AsMuchOfThePathAsItTakes) {
  std::vector<ProgramFile> files(5);
  files[0].path = "prog.bas";
  files[1].path = "./util.inc";
  files[2].path = "lib/a/util.inc";
  files[3].path = "lib/b/util.inc";
  files[4].path = "lib/Prog.bas";
  AssignFileLabels(files);
  EXPECT_EQ(files[0].label, "PROG.BAS");
  EXPECT_EQ(files[1].label, "UTIL.INC");
  EXPECT_EQ(files[2].label, "A\\UTIL.INC");
  EXPECT_EQ(files[3].label, "B\\UTIL.INC");
  EXPECT_EQ(files[4].label, "LIB\\PROG.BAS");

  std::vector<ProgramFile> cased(2);
  cased[0].path = "x/Util.inc";
  cased[1].path = "x/UTIL.inc";
  AssignFileLabels(cased);
  EXPECT_EQ(cased[0].label, "x/Util.inc");
  EXPECT_EQ(cased[1].label, "x/UTIL.inc");
}

}  // namespace
}  // namespace tarnwick
