#include "report/durations.h"

namespace tarnwick {
namespace {

constexpr int32_t kSecondsPerDay = 86400;

// The two-digit number at `at`; a missing or non-digit character counts as
// 0, so a time that was never taken reads as midnight instead of failing.
int32_t TwoDigits(std::string_view text, size_t at) {
  int32_t value = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const char c = i < text.size() ? text[i] : '0';
    value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return value;
}

std::string TwoCharacters(int32_t value) {
  const int32_t last_two = value % 100;
  return {static_cast<char>('0' + last_two / 10), static_cast<char>('0' + last_two % 10)};
}

}  // namespace

int32_t SecondsOfDay(std::string_view time_of_day) {
  return 3600 * TwoDigits(time_of_day, 0) + 60 * TwoDigits(time_of_day, 3) +
         TwoDigits(time_of_day, 6);
}

// The texts carry no date, and no pass lasts a day, so an end earlier in the
// day than its start lies on the next day: the difference is taken one day
// later. Every elapsed time the summaries show comes through here, so a pass
// that crosses midnight is never shown negative or garbled.
int32_t ElapsedSeconds(std::string_view start, std::string_view end) {
  const int32_t difference = SecondsOfDay(end) - SecondsOfDay(start);
  return difference < 0 ? difference + kSecondsPerDay : difference;
}

// 100 hours or more keep only the last two digits of the hours. A negative
// count, which ElapsedSeconds never gives, is shown as 00:00:00 rather than
// as digits of a negative remainder.
std::string FormatDuration(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const int32_t hours = seconds / 3600;
  const int32_t minutes = seconds % 3600 / 60;
  return TwoCharacters(hours) + ":" + TwoCharacters(minutes) + ":" + TwoCharacters(seconds % 60);
}

}  // namespace tarnwick
