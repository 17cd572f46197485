#include "report/list_line.h"

#include <gtest/gtest.h>

#include <string>

#include "console/files.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::TempDir;

TEST(ListLine, BuildsEachLineAndHandsItToTheFileWhole) {
  TempDir dir;
  Files files(dir.path().string());
  ASSERT_TRUE(files.OpenOutput(2, "out.tw"));
  ListLine line;
  line.Open(files.Sink(2));
  line.Write("ALPHA");
  EXPECT_EQ(line.Column(), 6);
  line.PadTo(24);
  EXPECT_EQ(line.Column(), 24);
  line.Append(" 3 ");
  EXPECT_EQ(files.BytesWritten(2), 0);  // nothing reaches the file before the line ends
  line.PadTo(24);                        // passed: the line ends first
  line.Append(" 7 ");
  line.EndLine();
  EXPECT_EQ(files.BytesWritten(2), 26 + 2 + 26 + 2);
  // A word with a line end of its own goes to the file as it stands, and the
  // columns then follow the file's count.
  line.Write("ab");
  line.Write("x\ny");
  EXPECT_EQ(line.Column(), 2);
  line.PadTo(4);
  line.EndLine();
  files.Close(2);
  EXPECT_EQ(dir.Get("out.tw"), "ALPHA" + std::string(18, ' ') + " 3 \r\n" + std::string(23, ' ') + " 7 \r\n" +
                                   "abx\ny  \r\n");
}

TEST(ListLine, LineNumbersAsPrinted) {
  struct Case {
    int64_t value;
    std::string text;
  };
  const Case cases[] = {{0, " 0 "}, {7, " 7 "}, {123, " 123 "}, {32767, " 32767 "}, {-5, "-5 "}};
  for (const Case& c : cases) {
    char room[kPrintedNumberRoom];
    EXPECT_EQ(PrintedNumber(c.value, room), c.text) << c.value;
  }
}

}  // namespace
}  // namespace tarnwick
