#pragma once
// Time: frame time, scaled and unscaled, the global time scale, the fixed
// physics step and the target frame rate. Scaled time stops at time scale 0.

#include <chrono>
#include <memory>

namespace bg {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  // Seconds of the current frame, scaled (inside a physics step: the step).
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : float(delta_); }
  float unscaledDeltaTime() const { return float(unscaledDelta_); }
  double unscaledDeltaAsDouble() const { return unscaledDelta_; }
  // Scaled seconds since start (inside a physics step: the physics time).
  float time() const { return float(inFixedStep_ ? fixedTime_ : time_); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  double realtimeSinceStartup() const { return realTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  int frameCount() const { return frame_; }

  float timeScale() const { return timeScale_; }
  // Global for the whole run: it survives scene loads.
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Engine side: begins frame n lasting `unscaledSeconds` of real time.
  void beginFrame(double unscaledSeconds);
  // Engine side: the physics steps due in this frame (fixed 0.02 s of scaled time).
  int takeFixedSteps();
  void beginFixedStep();
  void endFixedStep() { inFixedStep_ = false; }

 private:
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double time_ = 0.0;
  double realTime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = 60;
  int frame_ = 0;
  bool inFixedStep_ = false;
};

// Where frame lengths come from: a fixed clock (headless: every frame lasts the
// same) or the real clock (windowed).
class Clock {
 public:
  virtual ~Clock() = default;
  // The real seconds the frame that begins now lasts.
  virtual double nextFrame() = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
  double nextFrame() override { return frame_; }

 private:
  double frame_;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double nextFrame() override;

 private:
  std::chrono::steady_clock::time_point last_;
  bool first_ = true;
};

}  // namespace bg
