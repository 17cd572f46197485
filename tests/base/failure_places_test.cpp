// The places of failures, shown as "PC counter": each keeps the number that
// reports have always shown for it, and each raise names its own place.
#include "base/failure_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "base/counter.h"
#include "base/failure.h"
#include "diag/memory_block.h"
#include "run/defaults.h"
#include "state/run_state.h"
#include "words/collect.h"
#include "words/scanner.h"
#include "words/status_line.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

// How earlier builds numbered a place, from the file and the line of the
// raise: the 32-bit FNV-1a hash of the file's name (offset basis 2166136261,
// prime 16777619) reduced to three digits, times 10,000, plus the line.
int32_t EarlierPlaceNumber(const std::string& file, int line) {
  // Unsigned 32-bit arithmetic is required here: each multiplication wraps modulo 2^32, which is
  // part of the hash's definition, and a signed type would overflow with undefined behaviour.
  uint32_t hash = 2166136261u;
  // The exclusive-or comes before the multiplication; swapping them gives a different hash and so
  // different places. Reading each byte as unsigned char keeps one above 127 from being
  // sign-extended into the upper bits.
  for (unsigned char c : file) hash = (hash ^ c) * 16777619u;
  // The factor leaves four decimal digits for the line, so file and line stay readable apart as
  // long as the line is below 10,000. The largest file part, 9,990,000, fits easily in int32_t.
  return static_cast<int32_t>(hash % 1000) * 10000 + line;
}

struct Origin {
  int32_t place;
  const char* file;  // where the raise stood when its number was fixed
  int line;
};

TEST(FailurePlaces, EachKeepsTheNumberReportsHaveShown) {
  // These files and lines are frozen inputs to the hash, not pointers to where the raises stand
  // now. When a raise moves, its row stays as it is; editing one would change the number expected
  // for that place.
  const Origin origins[] = {
      {place::kNoWordTable, "collect.cpp", 18},
      {place::kLineCount, "collect.cpp", 40},
      {place::kStringSpaceLow, "collect.cpp", 48},
      {place::kWordIndexAtLimit, "scanner.cpp", 60},
      {place::kWordTableFull, "scanner.cpp", 64},
      {place::kWordTooLong, "word_table.cpp", 34},
      {place::kWordGrowsTooLong, "word_table.cpp", 69},
      {place::kStringSpaceTake, "string_space.h", 24},
      {place::kFilterBeyondTable, "reserved_words.cpp", 261},
      {place::kKeptCount, "reserved_words.cpp", 274},
      {place::kSortBeyondTable, "sort.cpp", 229},
      {place::kPushCursor, "status_line.cpp", 45},
      {place::kPopCursor, "status_line.cpp", 52},
      {place::kCounterPushCursor, "status_line.cpp", 104},
      {place::kListBeyondTable, "list_writer.cpp", 128},
      {place::kListFileOpen, "list_writer.cpp", 134},
      {place::kUniqueWordsPrinted, "list_writer.cpp", 191},
      {place::kListPageNumber, "list_writer.cpp", 231},
      {place::kSummaryPageNumber, "file_summary.cpp", 84},
      {place::kHexFillTooLarge, "memory_block.cpp", 40},
      {place::kFileNotOpen, "files.cpp", 191},
      {place::kNumberPastEnd, "files.cpp", 239},
      {place::kWriteToInput, "files.cpp", 306},
      {place::kFileRename, "files.cpp", 355},
      {place::kPosixWriteFailed, "native_file.cpp", 19},
      {place::kWindowsWriteFailed, "native_file.cpp", 27},
      {place::kWindowsWroteNothing, "native_file.cpp", 172},
      {place::kProgramLineNumber, "program_collect.cpp", 57},
      {place::kProgramOccurrences, "program_collect.cpp", 90},
  };
  std::set<int32_t> seen;
  for (const Origin& o : origins) {
    EXPECT_EQ(o.place, EarlierPlaceNumber(o.file, o.line)) << o.file << " line " << o.line;
    seen.insert(o.place);
  }
  // Every place of the table has its origin here, and only the host's own
  // failures have none.
  EXPECT_EQ(place::kHostFailure, 0);
  // Added by hand because it has no row above, yet the comparison with the whole table needs it.
  seen.insert(place::kHostFailure);
  // Fails in both directions: for a place in the table without a row here, and for a row whose
  // place the table lacks.
  EXPECT_EQ(seen, std::set<int32_t>(place::kAll.begin(), place::kAll.end()));
  // A set drops duplicates, so the comparison above would miss two places sharing a number; the
  // sizes then differ.
  EXPECT_EQ(seen.size(), place::kAll.size());
}

// Two numbers the screens of earlier builds showed, written out: a word
// table that is full, and a defaults file that holds a single number.
TEST(FailurePlaces, TwoShownNumbersWrittenOut) {
  // Worked out, scanner.cpp hashes to 742 and the line is 64: 742 * 10,000 + 64 = 7420064.
  // Literals still catch a change made to the constants and the helper together.
  EXPECT_EQ(place::kWordTableFull, 7420064);
  EXPECT_EQ(place::kNumberPastEnd, 2110239);
}

struct Raise {
  const char* label;
  // An ASSERT inside one of these leaves only the lambda, so the loop below then also reports that
  // nothing was raised.
  std::function<void(testing::WordsFixture&)> call;
  int16_t number;
  int32_t place;
};

TEST(FailurePlaces, EachRaiseNamesItsOwnPlace) {
  const Raise raises[] = {
      {"a word beyond the table",
       [](testing::WordsFixture& b) {
         testing::FillTable(b.rs, {}, 2);
         b.rs.SourceLine = "A B C";
         ScanLine(b.rs);
       },
       failure::kSubscriptOutOfRange, place::kWordTableFull},
      {"a word after the 32,767th",
       [](testing::WordsFixture& b) {
         testing::FillTable(b.rs, {}, 32767);
         // The same error number as a full table, so only the place tells the two rows apart.
         b.rs.WordIndex = 32767;
         b.rs.SourceLine = "ONE";
         ScanLine(b.rs);
       },
       failure::kSubscriptOutOfRange, place::kWordIndexAtLimit},
      {"a table of no entries",
       [](testing::WordsFixture& b) {
         b.dir.Put("s.bas", "A\r\n");
         ASSERT_TRUE(b.rs.files().OpenInput(kSourceFile, "s.bas"));
         b.rs.WordArrayDim = 0;
         CollectWords(b.rs);
       },
       failure::kSubscriptOutOfRange, place::kNoWordTable},
      {"a text that does not fit the string space",
       [](testing::WordsFixture& b) { b.rs.Strings.Take(b.rs.Strings.Free() + 1); }, failure::kOutOfStringSpace,
       place::kStringSpaceTake},
      {"an eleventh cursor push",
       [](testing::WordsFixture& b) {
         for (int i = 0; i <= 10; ++i) PushCursor(b.rs);
       },
       failure::kCursorStack, place::kPushCursor},
      {"a pop of the empty cursor stack", [](testing::WordsFixture& b) { PopCursor(b.rs); }, failure::kCursorStack,
       place::kPopCursor},
      {"HexFill of 100000 hexadecimal", [](testing::WordsFixture&) { HexFill(0x100000, 6); },
       failure::kHexFillTooLarge, place::kHexFillTooLarge},
      {"a counter raised beyond 32,767",
       [](testing::WordsFixture& b) {
         b.rs.KeptCount = 32767;
         // The place is passed in by the caller, since the increment itself serves more than one
         // counter.
         Increment(b.rs.KeptCount, place::kKeptCount);
       },
       failure::kOverflow, place::kKeptCount},
      {"a file number that is not open", [](testing::WordsFixture& b) { b.rs.files().Length(3); },
       failure::kBadFileNumber, place::kFileNotOpen},
      {"a number read at the end of the file",
       [](testing::WordsFixture& b) {
         b.dir.Put("one.def", "5\r\n");
         ASSERT_TRUE(b.rs.files().OpenInput(kDefaultsFile, "one.def"));
         bool ok = true;
         NumberReader reader(b.rs.files(), kDefaultsFile);
         // This read consumes the 5; the next one finds the end of the file.
         reader.ReadNumber(ok);
         reader.ReadNumber(ok);
       },
       failure::kInputPastEnd, place::kNumberPastEnd},
  };
  for (const Raise& r : raises) {
    // A new fixture for each row, so a full cursor stack or a raised index cannot reach the next.
    testing::WordsFixture bench;
    RunFailure raised;
    try {
      r.call(bench);
      ADD_FAILURE() << r.label << ": nothing raised";
      continue;
    } catch (const RunFailure& failure) {
      raised = failure;
    }
    EXPECT_EQ(raised.ErrorNumber, r.number) << r.label;
    EXPECT_EQ(raised.ErrorAddress, r.place) << r.label;
  }
}

}  // namespace
}  // namespace tarnwick
