/*
 * Checks two pure functions against tables of cases: one cuts a path down to its last name, the
 * other turns a failure to open a file into a line for the user.
 */
#include "state/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

TEST(BaseName, DriveAndBackslash) {
  const struct {
    std::string path, expected;
  } cases[] = {
      {"c:\\src\\prog.bas", "prog.bas"}, {"c:prog.bas", "prog.bas"}, {"\\prog.bas", "prog.bas"},
      {"c:", ""},                        {"src\\", ""},              {"ab:prog.bas", "ab:prog.bas"},
      {"", ""},                          {"prog", "prog"},           {"a/b.bas", "b.bas"},
      {"src\\sub/prog.bas", "prog.bas"}, {"src/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BaseName(c.path), c.expected) << c.path;
}

TEST(NotOpenedReason, OneShortLineForEachReason) {
  const struct {
    OpenFailure why;
    std::string line;
  } cases[] = {
      {OpenFailure::kNone, ""},
      {OpenFailure::kMissing, ""},
      {OpenFailure::kDirectory, "It is a directory."},
      {OpenFailure::kDenied, "Permission denied."},
      {OpenFailure::kCannotCreate, "It cannot be created there."},
      {OpenFailure::kNotRegular, "It is not a file on disk."},
      {OpenFailure::kOther, "It cannot be opened."},
      {OpenFailure::kInUse, "It is the source file."},
      {OpenFailure::kKept, "It is not a list, so it is kept."},
      {OpenFailure::kSlashName, "A name cannot begin with a slash."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NotOpenedReason(c.why), c.line);
    // The limit is measured on the expected text, so it covers the returned line only through the
    // equality above.
    EXPECT_LE(c.line.size(), 80u);
  }
}

}  // namespace
}  // namespace tarnwick
