#include "words/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::TempDir;

struct ReadResult {
  std::vector<std::string> lines;
  int64_t consumed = 0;
};

ReadResult ReadAll(const std::string& bytes) {
  TempDir dir;
  dir.Put("src.bas", bytes);
  Files files(dir.path().string());
  EXPECT_TRUE(files.OpenInput(1, "src.bas"));
  LineReader reader(files, 1);
  ReadResult result;
  while (!reader.AtEnd()) result.lines.emplace_back(reader.ReadLine());
  result.consumed = reader.Consumed();
  return result;
}

std::string Letters(size_t n, char c = 'a') { return std::string(n, c); }

TEST(LineReader, CutsTheStreamIntoPhysicalLines) {
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
    int64_t consumed;  // bytes of the lines and their line ends
  };
  const Case cases[] = {
      {"empty file", "", {}, 0},
      {"last line without a line end", "A", {"A"}, 1},
      {"CR LF", "A\r\nB\r\n", {"A", "B"}, 6},
      {"CR alone", "A\rB", {"A", "B"}, 3},
      {"empty line", "A\r\n\r\nB", {"A", "", "B"}, 6},
      {"CR takes every LF after it", "A\r\n\n\nB", {"A", "B"}, 6},
      {"bare LF ends a line", "A\nB", {"A", "B"}, 3},
      {"two bare LFs", "A\n\nB", {"A", "", "B"}, 4},
      {"LF then CR", "A\n\rB", {"A", "", "B"}, 4},
      {"LF then CR LF", "A\n\r\nB", {"A", "", "B"}, 5},
      {"lone CRs", "\r\r", {"", ""}, 2},
      {"Ctrl-Z mid-line", "A\x1a" "B\r\nC\r\n", {"A"}, 1},
      {"Ctrl-Z first", "\x1a" "ABC", {}, 0},
      {"Ctrl-Z after a line end", "A\r\n\x1a" "B", {"A"}, 3},
      {"other controls stay in the line", "A\tB\x01" "C\r\n", {"A\tB\x01" "C"}, 7},
      {"exact 255 bytes with CR LF", Letters(255) + "\r\nB", {Letters(255), "B"}, 258},
      {"exact 255 bytes with LF", Letters(255) + "\n", {Letters(255)}, 256},
      {"exact 255 bytes at the end", Letters(255), {Letters(255)}, 255},
      {"300 bytes are two lines", Letters(300) + "\r\n", {Letters(255), Letters(45)}, 302},
      {"510 bytes are two full pieces", Letters(510) + "\r\n", {Letters(255), Letters(255)}, 512},
      {"256 bytes", Letters(256) + "\r\nB", {Letters(255), "a", "B"}, 259},
      {"a blank after a piece starts the next one", Letters(255) + " B\r\n", {Letters(255), " B"}, 259},
      {"a quote after a piece starts the next one", Letters(255) + "\"", {Letters(255), "\""}, 256},
      {"Ctrl-Z after a piece", Letters(255) + "\x1a" "B", {Letters(255)}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadAll(c.bytes);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.consumed, c.consumed);
  }
}

TEST(LineReader, LineEndSplitAcrossReadChunks) {
  // The first read fills the whole buffer; put the CR LF pair and the
  // CR LF LF run on every position around its end.
  constexpr size_t kChunk = LineReader::kChunkBytes;
  for (size_t cr = kChunk - 4; cr <= kChunk + 2; ++cr) {
    SCOPED_TRACE("CR at byte " + std::to_string(cr));
    std::string bytes;
    std::vector<std::string> expected;
    while (bytes.size() + 202 <= cr) {
      bytes += Letters(200) + "\r\n";
      expected.push_back(Letters(200));
    }
    const std::string last = Letters(cr - bytes.size(), 'b');
    bytes += last + "\r\n\nEND";
    expected.push_back(last);
    expected.push_back("END");
    const ReadResult result = ReadAll(bytes);
    EXPECT_EQ(result.lines, expected);
    EXPECT_EQ(result.consumed, static_cast<int64_t>(bytes.size()));
  }
}

}  // namespace
}  // namespace tarnwick
