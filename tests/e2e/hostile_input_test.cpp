// Hostile input, end to end: the built binary in a pipe, fed sources, names
// and defaults files that no Power-BASIC programmer would write. Every run
// must end through one of the program's own ways out (a normal end or a
// failure report), say so on the screen, leave the source as it was, and
// write nothing to the pipe but text: no escape byte, no control byte but
// the line end, whatever bytes the input holds.
//
// Big sources are made here at run time rather than kept as fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/fake_host.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::BinaryResult;
using testing::RunBinary;
using testing::TempDir;

constexpr const char* kBreakUpAdvice =
    "Try breaking the file up into one main file and one or more INClude files.";

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TARNWICK_FIXTURES) + "/hostile/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The output is text: valid UTF-8 (plain ASCII in a locale without it) with
// no control character but "\n": no C0 byte, no DEL, no C1 code point.
::testing::AssertionResult IsPlainText(const std::string& output) {
  for (size_t i = 0; i < output.size();) {
    const auto lead = static_cast<unsigned char>(output[i]);
    int length = 1;
    char32_t point = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = lead <= 0xEF ? 3 : 0;
      point = lead & 0x0F;
    } else if (lead >= 0xC2) {
      length = 2;
      point = lead & 0x1F;
    } else if (lead >= 0x80) {
      length = 0;
    }
    if (length == 0 || i + static_cast<size_t>(length) > output.size()) {
      return ::testing::AssertionFailure() << "byte " << static_cast<int>(lead) << " at " << i << " is not UTF-8";
    }
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(output[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        return ::testing::AssertionFailure() << "broken UTF-8 sequence at " << i;
      }
      point = point << 6 | (next & 0x3F);
    }
    const bool control = (point < 0x20 && point != '\n') || (point >= 0x7F && point <= 0x9F);
    if (control) {
      return ::testing::AssertionFailure() << "control character " << static_cast<unsigned>(point) << " at " << i;
    }
    i += static_cast<size_t>(length);
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::string> Rows(const std::string& output) {
  std::vector<std::string> rows;
  std::istringstream in(output);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// Runs the binary on `source` (written as `name`) and checks what every run
// must hold: plain text only, and the source unchanged byte for byte.
BinaryResult RunOn(const TempDir& dir, const std::string& name, const std::string& source,
                   const std::vector<std::string>& arguments) {
  dir.Put(name, source);
  BinaryResult result = RunBinary(dir.path().string(), arguments);
  EXPECT_TRUE(IsPlainText(result.output));
  EXPECT_TRUE(IsPlainText(result.errors));
  EXPECT_TRUE(dir.Get(name) == source) << "the source file was changed";
  return result;
}

// Expected rows of the final screen: row numbers from 1, or from the end
// with -1 the last row. A text ending in "..." need only start the row.
using ExpectedRows = std::vector<std::pair<int, std::string>>;

void ExpectRows(const std::string& output, const ExpectedRows& expected) {
  const std::vector<std::string> rows = Rows(output);
  for (const auto& [number, text] : expected) {
    const int index = number > 0 ? number - 1 : static_cast<int>(rows.size()) + number;
    ASSERT_TRUE(index >= 0 && index < static_cast<int>(rows.size())) << "no row " << number << " in\n" << output;
    const std::string& row = rows[static_cast<size_t>(index)];
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0) {
      EXPECT_EQ(row.substr(0, text.size() - 3), text.substr(0, text.size() - 3)) << "row " << number;
    } else {
      EXPECT_EQ(row, text) << "row " << number;
    }
  }
}

bool HasRow(const std::string& output, const std::string& row) {
  const std::vector<std::string> rows = Rows(output);
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// A program of 1,000 bytes: 43 lines of three words and one comment line.
// With the standard tuning values its table gets int(0.7 x 1000 / 5) = 139
// entries (0.7 in single precision is a little less than 0.7).
std::string ThousandBytes() { return Repeat("Total = Price * Count\r\n", 43) + "' comment\r\n"; }

// ---------------------------------------------------------------------------
// Runs that end normally.

struct NormalCase {
  const char* label;
  // The label names the case in ctest's list, in place of its index.
  friend void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.label; }
  const char* name;
  std::function<std::string()> source;
  std::string read_row;
  std::string found_row;
};

class HostileNormalRun : public ::testing::TestWithParam<NormalCase> {};

TEST_P(HostileNormalRun, EndsNormally) {
  const NormalCase& c = GetParam();
  TempDir dir;
  const BinaryResult result = RunOn(dir, c.name, c.source(), {c.name});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(HasRow(result.output, c.read_row)) << result.output;
  EXPECT_TRUE(HasRow(result.output, c.found_row)) << result.output;
  EXPECT_EQ(Rows(result.output).back(), "Tarnwick finished.");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HostileNormalRun,
    ::testing::Values(
        // 32 blocks of the 32 bytes 0-25, 27-31 and 127 (NUL, ESC, BEL, ...),
        // then a Ctrl-Z and ten lines of words that must never be read. Each
        // block holds a LF (a line end of its own) and a CR (which takes no
        // LF, since byte 14 follows it): 64 line ends, and the text after the
        // last one, up to the Ctrl-Z, makes 65 lines. Every line holds one
        // word: bytes 0-8 ended by the tab; 11-12; 14-127 run on into the
        // next block's 0-8, ended by its tab; and 14-127 of the last block.
        // 1,135 bytes give a table of int(0.7 x 1135 / 5) = 158 entries.
        NormalCase{"ControlBytes", "control.bas", [] { return Fixture("control_bytes.bas"); },
                   "Read:      65 lines from source file CONTROL.BAS", "Found:     65 non-comment words."},
        // One line of 1 MiB of blanks: 4,112 pieces of 255 bytes and one of 16
        // make 4,113 physical lines, none with a word. Only one piece is
        // held at a time, so the string space is never short.
        NormalCase{"MegabyteOfBlanks", "blanks.bas", [] { return std::string(1 << 20, ' '); },
                   "Read:      4113 lines from source file BLANKS.BAS", "Found:     0 non-comment words."}));

// ---------------------------------------------------------------------------
// Runs that end in a failure report.
// The PC counters are the fixed numbers of the places that raise them
// (base/failure_places.h), the same in every build.

struct ReportCase {
  const char* label;
  friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.label; }
  std::function<std::string()> source;  // written as prog.bas
  std::vector<std::string> arguments;
  const char* defaults;  // the defaults file, or nullptr for none
  ExpectedRows rows;
};

class HostileReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(HostileReport, EndsWithTheReport) {
  const ReportCase& c = GetParam();
  if (c.arguments.back() == "\\dev\\full" && !std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full here";
  }
  TempDir dir;
  if (c.defaults != nullptr) dir.Put("tarnwick.def", c.defaults);
  const BinaryResult result = RunOn(dir, "prog.bas", c.source(), c.arguments);
  EXPECT_EQ(result.status, 1) << result.errors;
  ExpectRows(result.errors, c.rows);
  if (c.defaults != nullptr) {
    EXPECT_EQ(dir.Get("tarnwick.def"), c.defaults);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HostileReport,
    ::testing::Values(
        // 40,000 empty lines: the line counter passes 32,767 on line 32,768.
        // (Lines without words, so that the word table cannot fill first.)
        ReportCase{"FortyThousandLines", [] { return Repeat("\r\n", 40000); }, {"prog.bas"}, nullptr,
                   {{1, ""}, {2, "Fatal Error Encountered!!"}, {3, ""},
                    {4, "Error # 6 at PC counter  9620040"}, {5, "Overflow"},
                    {-1, "Or run it with /i, which reads a source of any size."}}},
        // 40,000 one-letter words, eight to a 17-byte line: 85,000 bytes give
        // a table of int(0.7 x 85000 / 5) = 11,899 entries. Word 11,900 is on
        // line 1,488, which ends at byte 25,296: 197 whole blocks, 25,216
        // bytes read. Projected: 11,900 x 85,000 / 25,216 = 40,113 words,
        // and 1 + int(1.05 x 40,113) = 42,119 is more than any table holds:
        // the largest table is the advice, since a smaller one overflowed.
        ReportCase{"MoreWordsThanAnyTable", [] { return Repeat("a a a a a a a a\r\n", 5000); }, {"prog.bas"},
                   nullptr,
                   {{1, "The word array dimension was too small."},
                    {7, "Error # 9 occurred at PC counter  7420064"},
                    {8, "Subscript out of range"},
                    {13, "Words Read:  11,900 words         Projected Total: 40,113 words"},
                    {-1, "Try again using the /w:32767 command line switch."}}},
        // Taking that advice: word 32,768 is on line 4,096, which ends at
        // byte 69,632 = 544 blocks exactly. Projected: 32,767 x 85,000 /
        // 69,632 = 39,999 words; the table of 32,767 overflowed, so only
        // breaking the file up helps.
        ReportCase{"MoreWordsThanTheLargestTable", [] { return Repeat("a a a a a a a a\r\n", 5000); },
                   {"prog.bas", "/w:32767"}, nullptr,
                   {{1, "The word array dimension was too small."},
                    {13, "Words Read:  32,767 words         Projected Total: 39,999 words"},
                    {-2, kBreakUpAdvice},
                    {-1, "Or run it with /i, which reads a source of any size."}}},
        // One line of 1 MiB of letters: 4,113 words of up to 255 bytes, over
        // a megabyte of word text for a string space of 768 KiB.
        ReportCase{"MegabyteOfLetters", [] { return std::string(1 << 20, 'x'); }, {"prog.bas"}, nullptr,
                   {{1, "The string space is exausted.  Source file, PROG.BAS, is too large"},
                    {2, "for Tarnwick to handle."},
                    {8, "Error # 14 occurred at PC counter  4910024"},
                    {-1, kBreakUpAdvice}}},
        // 4,000 words of 250 bytes, one a line: about 3,100 of them fill the
        // string space, long before the table of 32,767 entries is full.
        ReportCase{"LongWords", [] { return Repeat(std::string(250, 'w') + "\r\n", 4000); }, {"prog.bas"},
                   nullptr,
                   {{1, "The string space is exausted.  Source file, PROG.BAS, is too large"},
                    {2, "for Tarnwick to handle."},
                    {4, "Memory Statistics:"},
                    {-1, kBreakUpAdvice}}},
        // The list file on a device that takes no byte: creating the empty
        // list succeeds, and the first of its bytes to reach the device
        // fails.
        ReportCase{"ListOnAFullDisk", ThousandBytes, {"prog.bas", "\\dev\\full"}, nullptr,
                   {{2, "Fatal Error Encountered!!"},
                    {4, "Error # 61 at PC counter  3300019"},
                    {5, "Disk is full"},
                    {6, "While writing \\DEV\\FULL"}}},
        // A defaults file with one number runs out of input on the second,
        // and an empty one on the first; the report names the file.
        ReportCase{"DefaultsWithOneNumber", ThousandBytes, {"prog.bas"}, "5\r\n",
                   {{2, "Fatal Error Encountered!!"},
                    {4, "Error # 62 at PC counter  2110239"},
                    {5, "Input past end"},
                    {6, "While reading TARNWICK.DEF"},
                    {7, "End Memory    =..."}}},
        ReportCase{"EmptyDefaults", ThousandBytes, {"prog.bas"}, "",
                   {{4, "Error # 62 at PC counter  2110239"}, {5, "Input past end"}, {6, "While reading TARNWICK.DEF"}}},
        // "0,0": a word length below 1 falls back to 5; a packing factor of 0
        // is kept and gives a table of 0 entries, which cannot be created.
        // Nothing has been read, so the suggestion comes from the standard
        // values: 0.7 x 1000 / 5 = 139.9999976 rounds to 140, and
        // 1 + int(1.0499999523 x 140) = 147.
        ReportCase{"DefaultsOfZeros", ThousandBytes, {"prog.bas"}, "0,0\r\n",
                   {{1, "The word array dimension was too small."},
                    {16, "    Active:       0 words         Over-ride:        No o/r"},
                    {18, "    Default:      5 bytes         Calculated:           0 bytes"},
                    {20, "    Default:  0.00,               Calculated:       0.00,"},
                    {-2, "Try again using the /w:147 command line switch."},
                    {-1, "The packing factor in TARNWICK.DEF is 0."}}}));

// ---------------------------------------------------------------------------
// The word-table report's advice, taken: the suggested "/w:" value is enough.

struct AdviceCase {
  const char* label;
  friend void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.label; }
  std::function<std::string()> source;
  int suggested;
  std::string found_row;  // of the second run
};

class HostileAdvice : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(HostileAdvice, SuggestedDimensionIsEnough) {
  const AdviceCase& c = GetParam();
  TempDir dir;
  const std::string source = c.source();
  const BinaryResult first = RunOn(dir, "prog.bas", source, {"prog.bas"});
  EXPECT_EQ(first.status, 1);
  ASSERT_EQ(Rows(first.errors).front(), "The word array dimension was too small.") << first.errors;
  std::smatch advice;
  const std::string last = Rows(first.errors).back();
  ASSERT_TRUE(std::regex_match(last, advice, std::regex("Try again using the /w:([0-9]+) command line switch\\.")))
      << last;
  const int dimension = std::stoi(advice[1]);
  EXPECT_EQ(dimension, c.suggested);

  const BinaryResult second = RunOn(dir, "prog.bas", source, {"prog.bas", "/w:" + std::to_string(dimension)});
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_TRUE(HasRow(second.output, c.found_row)) << second.output;
  EXPECT_EQ(Rows(second.output).back(), "Tarnwick finished.");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HostileAdvice,
    ::testing::Values(
        // An empty source gives a table of int(0.7 x 0 / 5) = 0 entries, so
        // even it ends in the word-table report (a normal end needs a "/w").
        // Nothing was read and the source holds no word: the suggestion is
        // the smallest table, 1.
        AdviceCase{"EmptySource", [] { return std::string(); }, 1, "Found:     0 non-comment words."},
        // 24,000 one-letter words, eight to a 17-byte line: 51,000 bytes give
        // int(0.7 x 51000 / 5) = 7,139 entries. Word 7,140 is on line 893,
        // which ends at byte 15,181: 118 whole blocks, 15,104 bytes read.
        // Projected: 7,140 x 51,000 / 15,104 = 24,108.8, rounded 24,109;
        // 1 + int(1.0499999523 x 24,109) = 25,315.
        AdviceCase{"EvenlySpreadWords", [] { return Repeat("a a a a a a a a\r\n", 3000); }, 25315,
                   "Found:     24000 non-comment words."}));

// ---------------------------------------------------------------------------
// Defaults files whose values cannot size the table: each such value is
// replaced by its standard one for the run (5 bytes a word, a packing factor
// of 0.7), and the file is left as it is. The list's summary shows the
// values used: 100 x 0.7 in single precision rounds to 70.00, and the
// 1,000-byte source gets int(0.7 x 1000 / 5) = 139 entries.

struct DefaultsCase {
  const char* label;
  friend void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.label; }
  const char* defaults;
};

class HostileDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(HostileDefaults, UnusableValuesFallBackToTheStandardOnes) {
  TempDir dir;
  const std::string defaults = GetParam().defaults;
  dir.Put("tarnwick.def", defaults);
  const BinaryResult result = RunOn(dir, "prog.bas", ThousandBytes(), {"prog.bas"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(Rows(result.output).back(), "Tarnwick finished.");
  EXPECT_EQ(dir.Get("tarnwick.def"), defaults);
  const std::string list = dir.Get("prog.tw");
  EXPECT_NE(list.find("Default Word Array Dim.:    139 wds"), std::string::npos) << list;
  EXPECT_NE(list.find("Default Avg.Word Length:      5 byt"), std::string::npos) << list;
  EXPECT_NE(list.find("Default Packing Factor:   70.00 %"), std::string::npos) << list;
}

// Fields that are not numbers; a word length that rounds below 1 and a
// negative packing factor.
INSTANTIATE_TEST_SUITE_P(Files, HostileDefaults,
                         ::testing::Values(DefaultsCase{"Letters", "abc,def\r\n"},
                                           DefaultsCase{"Negatives", "-3,-.5\r\n"}));

// ---------------------------------------------------------------------------
// File names.

struct MissingCase {
  const char* label;
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.label; }
  const char* directory;  // made as a directory
  const char* argument;
  const char* report;
};

class HostileSourceName : public ::testing::TestWithParam<MissingCase> {};

TEST_P(HostileSourceName, DirectoryIsNotFound) {
  const MissingCase& c = GetParam();
  TempDir dir;
  std::filesystem::create_directory(dir.path() / c.directory);
  const BinaryResult result = RunBinary(dir.path().string(), {c.argument});
  EXPECT_TRUE(IsPlainText(result.errors));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, std::string(c.report) + "\n");
  // Nothing was created: the run ended before the list and the defaults.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, HostileSourceName,
    ::testing::Values(MissingCase{"Named", "folder.bas", "folder.bas",
                                  "The file, FOLDER.BAS was not found.  Please try again.\nIt is a directory."},
                      // No full stop: ".bas" is tried too, and reported; it
                      // does not exist, which the first line says.
                      MissingCase{"WithoutExtension", "folder", "folder",
                                  "The file, FOLDER.BAS was not found.  Please try again."}));

TEST(HostileListName, MissingDirectoryFallsBackToTheDefaultName) {
  TempDir dir;
  const std::string source = "Total = Price * Count\r\nPRINT Total\r\n";
  const BinaryResult result = RunOn(dir, "prog.bas", source, {"prog.bas", "nodir\\prog.lst"});
  EXPECT_EQ(result.status, 0) << result.output;
  // PRINT is reserved: Total, Price and Count remain.
  EXPECT_TRUE(HasRow(result.output, "Printed:   3 unique, non-reserved words to PROG.TW")) << result.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nodir"));
  const std::string list = dir.Get("prog.tw");
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back(), '\x1a');  // written to its end
}

// Escape sequences in the words and in the file name, echoed with "/s". The
// command line drops control characters, so the name typed with an ESC opens
// the file of that name without it; its DEL and byte 155 (a C1 control in
// 8-bit terminals) stay. Per 4-line block: "Red<ESC>[31m"; "Bell<BEL>",
// "Red<ESC>[31m"; "x<ESC>]0", "t<BEL>" (";" separates); "<155>2J",
// "<DEL><NUL>": 21 words on 12 lines, 6 distinct.
TEST(HostileEscapes, NothingButGlyphsReachTheOutput) {
  TempDir dir;
  const std::string on_disk = "e[31m\x7f\x9b.bas";
  const BinaryResult result = RunOn(dir, on_disk, Fixture("escapes.bas"), {"e\x1b[31m\x7f\x9b.bas", "/s"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
  EXPECT_TRUE(HasRow(result.output, "Found:     21 non-comment words.")) << result.output;
  EXPECT_NE(result.output.find("\nPrinted:   6 unique, non-reserved words to E[31M"), std::string::npos);
  // The echo shows each word with a glyph where its control bytes were.
  EXPECT_TRUE(std::regex_search(result.output, std::regex("\nRed[^ \n]+\\[31m +1 +2 +5 +6 +9 +10\n")))
      << result.output;
  EXPECT_EQ(Rows(result.output).back(), "Tarnwick finished.");
  EXPECT_TRUE(dir.Exists("e[31m\x7f\x9b.tw"));
}

}  // namespace
}  // namespace tarnwick
