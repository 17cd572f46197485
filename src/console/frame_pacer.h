// When a screen that changes thousands of times a second is drawn: at most
// once an interval while the program writes without pausing. Reading the
// clock costs more than most changes do, so it is looked at only once in
// kChangesPerLook changes; the draw that falls due is late by no more than
// those few changes take (microseconds). Whoever then waits (for a key, a
// pause, a slow source) draws first anyway.
#pragma once

#include <chrono>

namespace tarnwick {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kInterval = std::chrono::milliseconds(66);
  static constexpr int kChangesPerLook = 64;

  // Called at every change: whether the screen should be drawn now. `now`
  // gives the time (Clock::now for a real screen).
  template <typename Now>
  bool Due(Now&& now) {
    if (++changes_ < kChangesPerLook) return false;
    changes_ = 0;
    return now() - last_drawn_ >= kInterval;
  }
  // The screen was drawn at `when`.
  void Drawn(Clock::time_point when) {
    last_drawn_ = when;
    changes_ = 0;
  }

 private:
  Clock::time_point last_drawn_{};
  int changes_ = 0;
};

}  // namespace tarnwick
