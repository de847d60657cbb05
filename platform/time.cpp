#include "platform/time.h"

#include <algorithm>

namespace bg {

namespace {
// A long stall (a debugger, a dragged window) must not turn into a burst of steps.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
// Tolerance of the step accumulator, so 1/60 s frames give 0.02 s steps without drift.
constexpr double kEpsilon = 1e-9;
}  // namespace

void Time::beginFrame(double unscaledSeconds) {
  ++frame_;
  unscaledDelta_ = std::clamp(unscaledSeconds, 0.0, kMaxFrameSeconds);
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  realTime_ += unscaledDelta_;
  fixedAccumulator_ += delta_;
}

int Time::takeFixedSteps() {
  int steps = 0;
  while (fixedAccumulator_ + kEpsilon >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
  return steps;
}

void Time::beginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += kFixedDeltaTime;
}

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::nextFrame() {
  auto now = std::chrono::steady_clock::now();
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  if (first_) {
    first_ = false;
    return 1.0 / 60.0;
  }
  return seconds;
}

}  // namespace bg
