#include "console/frame_pacer.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Clock = FramePacer::Clock;

TEST(FramePacer, DrawsOnceAnIntervalAndLooksAtTheClockOnlyEveryFewChanges) {
  FramePacer pacer;
  Clock::time_point now{};
  int looks = 0;
  auto clock = [&] {
    ++looks;
    return now;
  };
  pacer.Drawn(now);

  // Within the interval nothing falls due, and the clock is read once in
  // kChangesPerLook changes.
  now += FramePacer::kInterval - std::chrono::milliseconds(1);
  for (int change = 0; change < 3 * FramePacer::kChangesPerLook; ++change) EXPECT_FALSE(pacer.Due(clock));
  EXPECT_EQ(looks, 3);

  // Once it has passed, the next look finds the draw due.
  now += std::chrono::milliseconds(1);
  int changes = 0;
  while (!pacer.Due(clock)) ++changes;
  EXPECT_EQ(changes, FramePacer::kChangesPerLook - 1);

  // A draw starts both the interval and the count of changes again.
  pacer.Drawn(now);
  now += 2 * FramePacer::kInterval;
  for (int change = 1; change < FramePacer::kChangesPerLook; ++change) EXPECT_FALSE(pacer.Due(clock));
  EXPECT_TRUE(pacer.Due(clock));
}

}  // namespace
}  // namespace tarnwick
