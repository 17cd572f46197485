#include "report/list_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/files.h"
#include "console/text_layout.h"
#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::TempDir;

// A list buffer on file 2, out.tw, in a directory of its own.
class ListBufferTest : public ::testing::Test {
 protected:
  ListBufferTest() {
    EXPECT_TRUE(files.OpenOutput(2, "out.tw"));
    line.Open(files.Sink(2));
  }
  // Everything written, once the file is closed.
  std::string Written() {
    files.Close(2);
    return dir.Get("out.tw");
  }

  TempDir dir;
  Files files{dir.path().string()};
  ListBuffer line;
};

TEST_F(ListBufferTest, HoldsLinesAndHandsThemToTheFileInOrder) {
  files.Write(2, "ab");  // written directly: the first line starts in column 3
  EXPECT_EQ(line.Column(), 3);
  line.Write("ALPHA");
  EXPECT_EQ(line.Column(), 8);
  PadTo(line, 24);
  EXPECT_EQ(line.Column(), 24);
  line.AppendNumber(3);
  PadTo(line, 24);  // passed: the line ends first
  EXPECT_EQ(line.Column(), 24);
  line.AppendNumber(32767);
  line.EndLine();
  EXPECT_EQ(line.Column(), 1);
  EXPECT_EQ(files.BytesWritten(2), 2);  // the lines are held
  line.HandOver();
  EXPECT_EQ(files.BytesWritten(2), 2 + 26 + 32);
  // A word with a line end of its own goes to the file as it stands, after
  // what is held, and the columns then follow the file's count.
  line.Write("cd");
  line.Write("x\ny");
  EXPECT_EQ(line.Column(), 2);
  PadTo(line, 4);
  line.EndLine();
  line.HandOver();
  EXPECT_EQ(Written(), "abALPHA" + std::string(16, ' ') + " 3 \r\n" + std::string(23, ' ') + " 32767 \r\n" +
                                   "cdx\ny  \r\n");
}

// The buffer pads by the one rule of PadTo, with its own blanks: from
// every column to every column, the file gets what padding the file itself
// gives, runs of blanks longer than the buffer's block of them included.
TEST_F(ListBufferTest, PadsAsTheFileDoesFromEveryColumnToEveryColumn) {
  TempDir plain_dir;
  Files plain{plain_dir.path().string()};
  ASSERT_TRUE(plain.OpenOutput(2, "plain.tw"));
  for (int from = 1; from <= 80; ++from) {
    for (int to = 1; to <= 80; ++to) {
      for (LineSink* sink : {static_cast<LineSink*>(&line), &plain.Sink(2)}) {
        sink->Write(std::string(static_cast<size_t>(from - 1), 'x'));
        if (sink == &line) {
          PadTo(line, to);  // the buffer's own blanks
        } else {
          PadTo(*sink, to);
        }
        sink->Write("|");
        sink->EndLine();
      }
    }
  }
  line.HandOver();
  plain.Close(2);
  EXPECT_EQ(Written(), plain_dir.Get("plain.tw"));
}

// Blanks and a number in one step, as PadTo and AppendNumber write them,
// from every column to every column not yet passed.
TEST_F(ListBufferTest, NumberAfterBlanksAsPaddingAndNumber) {
  std::string expected;
  for (int from = 1; from <= 80; ++from) {
    for (int to = from; to <= 80; ++to) {
      const std::string start(static_cast<size_t>(from - 1), 'x');
      line.Write(start);
      line.AppendNumberAfterBlanks(static_cast<size_t>(to - from), int32_t{from - to});
      line.EndLine();
      expected += start + std::string(static_cast<size_t>(to - from), ' ') + (from == to ? " 0 " : std::to_string(from - to) + " ") + "\r\n";
    }
  }
  line.HandOver();
  EXPECT_EQ(Written(), expected);
}

TEST_F(ListBufferTest, HandsOverOnItsOwnOnceEnoughIsHeld) {
  const std::string text(98, 'w');  // a line of 100 bytes with its end
  size_t lines = 0;
  while (files.BytesWritten(2) == 0) {
    line.Append(text);
    line.EndLine();
    ++lines;
    ASSERT_LE(lines * 100, ListBuffer::kHandOverBytes + 100);
  }
  EXPECT_EQ(static_cast<size_t>(files.BytesWritten(2)), lines * 100);
  EXPECT_GE(lines * 100, ListBuffer::kHandOverBytes);
}

TEST_F(ListBufferTest, OnAFailureOnlyCompleteLinesReachTheFile) {
  line.Append("one");
  line.EndLine();
  line.Append("two, unfinished");
  line.HandOverLinesQuietly();
  EXPECT_EQ(Written(), "one\r\n");
}

TEST_F(ListBufferTest, LineNumbersAsPrinted) {
  struct Case {
    int16_t value;
    std::string text;
  };
  const Case cases[] = {{0, " 0 "},         {7, " 7 "},         {10, " 10 "},       {99, " 99 "},
                        {100, " 100 "},     {123, " 123 "},     {1000, " 1000 "},   {9999, " 9999 "},
                        {10000, " 10000 "}, {32767, " 32767 "}, {-5, "-5 "},        {-32768, "-32768 "}};
  std::string expected;
  for (const Case& c : cases) {
    // Formatted in place, and the column moves past it.
    const int column = line.Column();
    line.AppendNumber(c.value);
    EXPECT_EQ(line.Column(), column + static_cast<int>(c.text.size())) << c.value;
    expected += c.text;
  }
  line.EndLine();
  line.HandOver();
  EXPECT_EQ(Written(), expected + "\r\n");
}

// Texts of every length up to 20, clean or with a line end at each place,
// as words of the machine are looked at for the short ones: a line end is
// found wherever it stands, and a clean text is copied byte for byte.
TEST_F(ListBufferTest, LineEndsFoundAndTextsCopiedAtEveryLength) {
  std::string expected;
  for (size_t length = 0; length <= 20; ++length) {
    std::string clean;
    for (size_t k = 0; k < length; ++k) clean += static_cast<char>('a' + (k * 7 + length) % 26);
    EXPECT_FALSE(HoldsLineEnd(clean)) << length;
    line.Write(clean);
    line.EndLine();
    expected += clean + "\r\n";
    for (size_t at = 0; at < length; ++at) {
      for (const char end : {'\r', '\n'}) {
        std::string text = clean;
        text[at] = end;
        EXPECT_TRUE(HoldsLineEnd(text)) << length << " " << at;
      }
      // Bytes near a line end's value are not one.
      for (const char other : {'\x00', '\x0b', '\x0c', '\x0e', '\x8a', '\x8d'}) {
        std::string near = clean;
        near[at] = other;
        EXPECT_FALSE(HoldsLineEnd(near)) << length << " " << at << " " << int{other};
      }
    }
  }
  line.HandOver();
  EXPECT_EQ(Written(), expected);
}

}  // namespace
}  // namespace tarnwick
