#include "run/defaults.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::FakeHost;
using testing::ProcessEnded;
using testing::TempDir;

const std::string kCreatedFile =
    "5,.7\r\n"
    "------------------------------------------------------------------------\r\n"
    "This is the Tarnwick default file.  Do not make any format changes to\r\n"
    "the first line of this file!\r\n"
    "\r\n"
    "The first field is the average bytes per word you expect to find in\r\n"
    "your source file.  We are concerned with non-comment words only.\r\n"
    "                                                                 [def: 5]\r\n"
    "\r\n"
    "The second field is the packing factor, the ratio of non-comment words\r\n"
    "to source file length.  This is expressed as a real number less then 1.\r\n"
    "                                                                 [def: .7]\r\n";

TEST(ReadDefaults, CreatesTheFileByteForByte) {
  TempDir dir;
  FakeHost host(dir.path().string());
  RunState rs(host);
  ReadDefaults(rs);
  EXPECT_EQ(dir.Get("tarnwick.def"), kCreatedFile);
  EXPECT_EQ(rs.AvgWordLength, 5);
  EXPECT_EQ(rs.PackingFactor, 0.7f);
  EXPECT_FALSE(rs.DefaultsMissing);
  EXPECT_FALSE(host.files().IsOpen(kDefaultsFile));
  // The file it creates reads back as the same values.
  RunState again(host);
  ReadDefaults(again);
  EXPECT_EQ(again.AvgWordLength, 5);
  EXPECT_EQ(again.PackingFactor, 0.7f);
}

TEST(ReadDefaults, ReadsTheFirstTwoNumbers) {
  const struct {
    std::string file;
    int avg;
    float factor;
  } cases[] = {
      {"4,.5\r\nanything", 4, 0.5f},
      {"5 .7", 5, 0.7f},
      {"  4.6 ,  0.25\r\n", 5, 0.25f},
      {"4.5,.5", 4, 0.5f},  // halfway rounds to even
      {"6\r\n.9\r\n", 6, 0.9f},
      // Values that cannot size the table fall back to their defaults.
      {"abc,def\r\n", 5, 0.7f},
      {"0,0\r\n", 5, 0.0f},
      {"-3,-1\r\n", 5, 0.7f},
      {"99999,1e99\r\n", 5, 0.7f},
      {"4,nan\r\n", 4, 0.7f},
      // A field longer than any number is not one.
      {"4" + std::string(100, '0') + ",.5\r\n", 5, 0.5f},
      {"4," + std::string(100, '5') + "\r\n", 4, 0.7f},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Put("tarnwick.def", c.file);
    FakeHost host(dir.path().string());
    RunState rs(host);
    ReadDefaults(rs);
    EXPECT_EQ(rs.AvgWordLength, c.avg) << c.file;
    EXPECT_EQ(rs.PackingFactor, c.factor) << c.file;
    EXPECT_EQ(dir.Get("tarnwick.def"), c.file);  // never rewritten
  }
}

TEST(ReadDefaults, OneNumberIsInputPastEnd) {
  for (const std::string file : {"5\r\n", "5", "", "5,\x1a.7"}) {
    TempDir dir;
    dir.Put("tarnwick.def", file);
    FakeHost host(dir.path().string());
    RunState rs(host);
    try {
      ReadDefaults(rs);
      ADD_FAILURE() << "no failure for " << file;
    } catch (const RunFailure& f) {
      EXPECT_EQ(f.ErrorNumber, 62);
      EXPECT_EQ(f.FileName, "tarnwick.def");  // the report names it
      EXPECT_FALSE(f.FileWritten);
    }
  }
}

// A defaults file that is not a file on disk is not read, and is left where
// it is: the run goes on with the standard values.
TEST(ReadDefaults, DirectoryIsNeitherReadNorReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "tarnwick.def");
  FakeHost host(dir.path().string());
  RunState rs(host);
  ReadDefaults(rs);
  EXPECT_EQ(rs.AvgWordLength, 5);
  EXPECT_EQ(rs.PackingFactor, 0.7f);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "tarnwick.def"));
  EXPECT_FALSE(dir.Exists("tarnwick.def.new"));
  EXPECT_FALSE(host.files().IsOpen(kDefaultsFile));
}

// A defaults file that cannot be made ends the run with the "not found"
// report and the reason; no file is left behind.
TEST(ReadDefaults, FileThatCannotBeMadeIsReported) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "tarnwick.def.new");
  FakeHost host(dir.path().string());
  RunState rs(host);
  try {
    ReadDefaults(rs);
    ADD_FAILURE() << "the run went on";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  EXPECT_EQ(host.screen().PlainText(),
            "The file, TARNWICK.DEF was not found.  Please try again.\nIt cannot be created there.\n");
  EXPECT_FALSE(dir.Exists("tarnwick.def"));
}

// No field longer than any number is kept, and no more than a bounded part
// of a file is looked at for one number: a link to a device that never
// ends and holds no separator gives "not a number" at once.
TEST(NumberReader, NumbersAreReadWithinBounds) {
  TempDir dir;
  const std::string long_field = "1" + std::string(200, '0');
  dir.Put("long.def", long_field + ",.5\r\n");
  Files files(dir.path().string());
  ASSERT_TRUE(files.OpenInput(11, "long.def"));
  bool ok = true;
  {
    NumberReader numbers(files, 11);
    numbers.ReadNumber(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(numbers.ReadNumber(ok), 0.5);
    EXPECT_TRUE(ok);
  }
  files.Close(11);

  dir.Put("blanks.def", std::string(NumberReader::kScanLimit + 10, ' ') + "4,.5");
  ASSERT_TRUE(files.OpenInput(11, "blanks.def"));
  NumberReader(files, 11).ReadNumber(ok);
  EXPECT_FALSE(ok);
  files.Close(11);

  ASSERT_TRUE(files.OpenInput(11, "\\dev\\zero"));
  NumberReader zeros(files, 11);
  for (int field = 0; field < 2; ++field) {
    ok = true;
    zeros.ReadNumber(ok);
    EXPECT_FALSE(ok);
  }
  files.Close(11);
}

TEST(SizeWordTable, SinglePrecisionFactorInDoubleArithmetic) {
  const struct {
    float size;
    int16_t avg;
    float factor;
    int expected;
  } cases[] = {
      {10000, 5, 0.7f, 1399}, {1000, 5, 0.7f, 139}, {7, 5, 0.7f, 0},
      {1e9f, 5, 0.7f, 32767},  // held to the largest table
      {10000, 5, 0.0f, 0},
  };
  for (const auto& c : cases) {
    FakeHost host(".");
    RunState rs(host);
    rs.SourceSize = c.size;
    rs.AvgWordLength = c.avg;
    rs.PackingFactor = c.factor;
    SizeWordTable(rs);
    EXPECT_EQ(rs.WordArrayDim, c.expected) << c.size;
  }
  FakeHost host(".");
  RunState rs(host);
  rs.SourceSize = 10000;
  rs.AvgWordLength = 5;
  rs.PackingFactor = 0.7f;
  rs.OverrideFlag = true;
  rs.OverrideDim = 2000;
  SizeWordTable(rs);
  EXPECT_EQ(rs.WordArrayDim, 2000);
}

}  // namespace
}  // namespace tarnwick
