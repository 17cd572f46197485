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
  std::vector<bool> starts;  // for each line, whether it starts a line as written
  int64_t consumed = 0;
};

ReadResult ReadAll(const std::string& bytes, bool slow_source = false) {
  TempDir dir;
  dir.Put("src.bas", bytes);
  Files files(dir.path().string());
  EXPECT_TRUE(files.OpenInput(1, "src.bas"));
  LineReader reader(files, 1, {}, slow_source);
  ReadResult result;
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLine();
    result.lines.emplace_back(line);
    result.starts.push_back(reader.StartsWrittenLine(line));
  }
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

// A line goes on with the one before it only when that one was cut after
// 255 bytes with no line end there; on a file and on a slow source alike.
TEST(LineReader, TellsWhichLinesStartALineAsWritten) {
  const bool T = true, F = false;
  const struct {
    std::string name;
    std::string bytes;
    std::vector<bool> starts;
  } cases[] = {
      {"short lines", "A\r\nB\nC\rD", {T, T, T, T}},
      {"empty lines", "\r\n\n\r\r\n", {T, T, T}},
      {"300 bytes", Letters(300) + "\r\nB", {T, F, T}},
      {"256 bytes", Letters(256) + "\nB", {T, F, T}},
      {"exact 255 bytes", Letters(255) + "\r\nB", {T, T}},
      {"two full pieces", Letters(510) + "\r\nB", {T, F, T}},
      {"three pieces, the last without a line end", Letters(600), {T, F, F}},
      {"a piece that starts with a blank", Letters(255) + "  $X\r\n", {T, F}},
      {"Ctrl-Z after a piece", Letters(255) + "\x1a" "B", {T}},
      {"long lines one after the other", Letters(300) + "\r" + Letters(300) + "\n", {T, F, T, F}},
  };
  for (const auto& c : cases) {
    for (const bool slow : {false, true}) {
      SCOPED_TRACE(c.name + (slow ? " (slow source)" : ""));
      EXPECT_EQ(ReadAll(c.bytes, slow).starts, c.starts);
    }
  }
}

TEST(LineReader, PiecesOfALongLineAcrossReadChunks) {
  // A line of 600 bytes (pieces of 255, 255 and 90) put so that each of
  // its cuts, and the line end of its last piece (whose line feed then lies
  // in the next read), meets the end of the first read.
  constexpr size_t kChunk = LineReader::kChunkBytes;
  std::vector<size_t> starts;
  for (const size_t edge : {size_t{600}, size_t{510}, size_t{255}, size_t{0}}) {
    for (size_t start = kChunk - edge - 3; start <= kChunk - edge + 2; ++start) starts.push_back(start);
  }
  for (const size_t start : starts) {
    SCOPED_TRACE("long line at byte " + std::to_string(start));
    std::string bytes;
    std::vector<bool> expected;
    while (bytes.size() + 204 <= start) {
      bytes += Letters(200) + "\r\n";
      expected.push_back(true);
    }
    bytes += Letters(start - bytes.size() - 2, 'b') + "\r\n";  // may be empty
    expected.push_back(true);
    bytes += Letters(600, 'c') + "\r\nEND";
    expected.insert(expected.end(), {true, false, false, true});
    const ReadResult result = ReadAll(bytes);
    EXPECT_EQ(result.starts, expected);
    ASSERT_EQ(result.lines.size(), expected.size());
    EXPECT_EQ(result.lines[result.lines.size() - 2], Letters(90, 'c'));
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

// Line ends are looked for eight bytes at a time over the first bytes of a
// line and byte by byte beyond; put every kind of end, and the end mark,
// on every place of the first words, across the change between the two
// searches, and around the longest piece. A first line of `shift` bytes
// moves the second line against the eight-byte words of the buffer; it
// ends at a bare line feed, which takes no line feed after it.
TEST(LineReader, LineEndsAtEveryPlace) {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 72; ++n) lengths.push_back(n);
  for (size_t n = 250; n <= 260; ++n) lengths.push_back(n);
  struct End {
    const char* name;
    std::string bytes;
  };
  const End ends[] = {{"CR", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}, {"CR LF LF", "\r\n\n"}};
  for (size_t shift : {0u, 3u, 7u}) {
    for (size_t n : lengths) {
      // The line, then a second one; a piece of 255 is followed by the rest
      // as a line of its own, and an end directly after it is its own.
      std::vector<std::string> pieces;
      if (n > 255) {
        pieces = {Letters(255), Letters(n - 255)};
      } else {
        pieces = {Letters(n)};
      }
      const std::string first = Letters(shift, 'x');
      for (const End& end : ends) {
        SCOPED_TRACE(std::string(end.name) + " after " + std::to_string(n) + " bytes, shift " +
                     std::to_string(shift));
        std::vector<std::string> expected;
        std::string bytes;
        if (shift > 0) {
          bytes = first + "\n";
          expected.push_back(first);
        }
        bytes += Letters(n) + end.bytes + "NEXT";
        expected.insert(expected.end(), pieces.begin(), pieces.end());
        expected.push_back("NEXT");
        const ReadResult result = ReadAll(bytes);
        EXPECT_EQ(result.lines, expected);
        EXPECT_EQ(result.consumed, static_cast<int64_t>(bytes.size()));
      }
      {
        // The end mark ends the file there; line-end bytes after it count
        // for nothing.
        SCOPED_TRACE("end mark after " + std::to_string(n) + " bytes, shift " + std::to_string(shift));
        std::string bytes = shift > 0 ? first + "\n" : "";
        std::vector<std::string> expected;
        if (shift > 0) expected.push_back(first);
        const size_t before = bytes.size();
        bytes += Letters(n) + "\x1a\r\nB\nC";
        if (n > 0) expected.insert(expected.end(), pieces.begin(), pieces.end());
        const ReadResult result = ReadAll(bytes);
        EXPECT_EQ(result.lines, expected);
        EXPECT_EQ(result.consumed, static_cast<int64_t>(before + n));
      }
      {
        // No end at all: the last line reaches the physical end, where the
        // bytes loaded beyond the data must not count as a line end.
        SCOPED_TRACE("physical end after " + std::to_string(n) + " bytes, shift " + std::to_string(shift));
        std::string bytes = shift > 0 ? first + "\n" : "";
        std::vector<std::string> expected;
        if (shift > 0) expected.push_back(first);
        bytes += Letters(n);
        if (n > 0) expected.insert(expected.end(), pieces.begin(), pieces.end());
        const ReadResult result = ReadAll(bytes);
        EXPECT_EQ(result.lines, expected);
        EXPECT_EQ(result.consumed, static_cast<int64_t>(bytes.size()));
      }
    }
  }
}

// Bytes 13 and 10 are found among their neighbours in a word: other
// control bytes, and bytes one above or below, are ordinary line bytes.
TEST(LineReader, OnlyCarriageReturnAndLineFeedEndALine) {
  std::string line;
  for (int c = 0; c < 256; ++c) {
    if (c != '\r' && c != '\n' && c != LineReader::kEndOfFileByte) line += static_cast<char>(c);
  }
  // 253 bytes: one piece. The last line reaches the physical end.
  const ReadResult result = ReadAll(line + "\r\n" + line.substr(0, 20) + "\n\x0c\x0e\x09\x0b");
  EXPECT_EQ(result.lines, (std::vector<std::string>{line, line.substr(0, 20), "\x0c\x0e\x09\x0b"}));
}

TEST(LineReader, BareLineFeedsSplitAcrossReadChunks) {
  // As above with Unix line ends, and a run of empty lines over the edge.
  constexpr size_t kChunk = LineReader::kChunkBytes;
  for (size_t lf = kChunk - 10; lf <= kChunk + 2; ++lf) {
    SCOPED_TRACE("LF at byte " + std::to_string(lf));
    std::string bytes;
    std::vector<std::string> expected;
    while (bytes.size() + 201 <= lf) {
      bytes += Letters(200) + "\n";
      expected.push_back(Letters(200));
    }
    const std::string last = Letters(lf - bytes.size(), 'b');
    bytes += last + "\n\n\nEND";
    expected.push_back(last);
    expected.push_back("");
    expected.push_back("");
    expected.push_back("END");
    const ReadResult result = ReadAll(bytes);
    EXPECT_EQ(result.lines, expected);
    EXPECT_EQ(result.consumed, static_cast<int64_t>(bytes.size()));
  }
}

TEST(LineReader, LineFeedsAfterACarriageReturnRunOverChunks) {
  // A short line far from the end of the buffer, then a carriage return
  // whose line feeds reach the end of the buffer, or go on over one or two
  // more reads: every one of them is taken by the carriage return.
  constexpr size_t kChunk = LineReader::kChunkBytes;
  for (size_t feeds : {kChunk - 4, kChunk - 3, kChunk - 2, kChunk - 1, kChunk, 2 * kChunk + 5}) {
    SCOPED_TRACE(std::to_string(feeds) + " line feeds");
    const std::string bytes = "A\r" + std::string(feeds, '\n') + "B\r\n";
    const ReadResult result = ReadAll(bytes);
    EXPECT_EQ(result.lines, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(result.consumed, static_cast<int64_t>(bytes.size()));
  }
}

// With a byte limit the file ends after that many bytes, as if it were cut
// there; EndedAtLimit tells a file read up to its limit from one that
// ended before it, at its physical end or at an end mark.
TEST(LineReader, AByteLimitEndsTheFileThere) {
  constexpr int64_t kChunk = LineReader::kChunkBytes;
  std::string four_byte_lines;
  std::vector<std::string> cut_after_a_chunk;
  for (int i = 0; i < 20000; ++i) four_byte_lines += "abc\n";
  // kChunk + 10 bytes: 16,386 whole lines and "ab".
  for (int i = 0; i < 16386; ++i) cut_after_a_chunk.push_back("abc");
  cut_after_a_chunk.push_back("ab");
  struct Case {
    std::string name;
    std::string bytes;
    int64_t limit;
    std::vector<std::string> lines;
    bool ended_at_limit;
  };
  const Case cases[] = {
      {"limit beyond the end", "A\r\nB\r\n", 100, {"A", "B"}, false},
      {"limit at the end", "A\r\nB\r\n", 6, {"A", "B"}, true},
      {"limit within a line", "A\r\nBCD\r\n", 4, {"A", "B"}, true},
      {"limit between CR and LF", "A\r\nB", 2, {"A"}, true},
      {"limit 0", "A\r\n", 0, {}, true},
      {"limit 0 of an empty file", "", 0, {}, true},
      {"an end mark before the limit", "A\x1a" "B\r\n", 5, {"A"}, false},
      {"an end mark the last byte read", "A\r\n\x1a" "B", 4, {"A"}, false},
      {"an end mark beyond the limit", "A\r\n\x1a", 3, {"A"}, true},
      {"limit in a piece of a long line", Letters(300), 260, {Letters(255), Letters(5)}, true},
      {"limit beyond the first chunk", four_byte_lines, kChunk + 10, cut_after_a_chunk, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Put("src.bas", c.bytes);
    Files files(dir.path().string());
    ASSERT_TRUE(files.OpenInput(1, "src.bas"));
    LineReader reader(files, 1);
    reader.LimitTo(c.limit);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.EndedAtLimit(), c.ended_at_limit);
    // Nothing beyond the limit was taken from the file: the next byte is
    // the one after it.
    char next = 0;
    const size_t got = files.Read(1, &next, 1);
    if (c.limit < static_cast<int64_t>(c.bytes.size())) {
      ASSERT_EQ(got, 1u);
      EXPECT_EQ(next, c.bytes[static_cast<size_t>(c.limit)]);
    } else {
      EXPECT_EQ(got, 0u);
    }
  }
}

}  // namespace
}  // namespace tarnwick
