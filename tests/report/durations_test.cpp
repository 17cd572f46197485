/*
 * Checks the clock arithmetic behind elapsed times with tables of cases: time text to seconds,
 * seconds to time text, and the difference between two times of day.
 */
#include "report/durations.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(Durations, SecondsOfDay) {
  const struct {
    const char* time;
    int32_t seconds;
  } cases[] = {
      {"00:00:00", 0}, {"00:00:59", 59}, {"01:01:01", 3661}, {"23:59:59", 86399},
      {"", 0},  // a time never taken reads as midnight
  };
  for (const auto& c : cases) EXPECT_EQ(SecondsOfDay(c.time), c.seconds) << c.time;
}

// Hours wrap at 100: 363599 is 100 hours plus 3599 seconds, so it reads 00:59:59.
TEST(Durations, FormatDuration) {
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},     {59, "00:00:59"},     {60, "00:01:00"},   {3600, "01:00:00"},
      {3659, "01:00:59"},  {3661, "01:01:01"},   {86399, "23:59:59"},
      {360000, "00:00:00"},  // 100 hours keep the last two digits
      {363599, "00:59:59"},  {-5, "00:00:00"},   // never digits of a negative remainder
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

// An end earlier than its start gains a day: 10 - 86390 is -86380, plus 86400 gives 20. Equal
// times stay 0 and do not become a full day.
TEST(Durations, ElapsedSecondsAcrossMidnightIsTakenOneDayLater) {
  const struct {
    const char* start;
    const char* end;
    int32_t seconds;
  } cases[] = {
      {"10:20:30", "10:20:30", 0},     {"09:59:59", "10:00:00", 1},
      {"00:00:00", "23:59:59", 86399}, {"23:59:50", "00:00:10", 20},
      {"23:00:00", "01:30:00", 9000},  {"00:00:01", "00:00:00", 86399},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElapsedSeconds(c.start, c.end), c.seconds) << c.start << " " << c.end;
  }
  EXPECT_EQ(FormatDuration(ElapsedSeconds("23:59:50", "00:00:10")), "00:00:20");
}

}  // namespace
}  // namespace tarnwick
