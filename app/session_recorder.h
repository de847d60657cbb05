#pragma once
// --record FILE: writes a windowed session down as a scenario script that the
// headless runner replays to the same scene loads, host calls and scores. The
// file starts with a header, the saved values, the seed and the first scene;
// then, each with its frame, every input the window gave the engine, every
// host answer delivered, the screen's size and the controller's stick when
// they change, each focus loss, and the length of every frame; the last line
// holds the last frame and whether the player quit there. It is written as
// the session goes (flushed every few seconds and at the end), so a crash
// keeps it; a file that cannot be written is one log line, never a crash.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "app/session_lines.h"
#include "platform/engine.h"

namespace bg {

struct SessionStart {
  std::string scene;
  std::uint64_t seed = 0;
  bool bot = false;
  std::string window;  // the window's size as asked, "720x1280", or empty: fitted to the display
};

class SessionRecorder final : public Subsystem {
 public:
  static constexpr double kFlushSeconds = 2.0;

  // Call before the first scene loads: the saved values are written as they
  // stand, and the engine's host answers are followed from now on.
  SessionRecorder(Engine& engine, const std::string& path, const SessionStart& start);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  bool recording() const { return out_.is_open(); }
  // The window's clock, with each frame's length written down.
  std::unique_ptr<Clock> clock(std::unique_ptr<Clock> inner);
  void input(const InputEvent& event);
  void focusLost();
  // The frames that ran since the last line, then the file is closed.
  void finish();

  void beginFrame(Engine& engine) override;  // the screen and the stick as this frame sees them
  void endFrame(Engine& engine) override;    // flushes every kFlushSeconds

  // Called by the clock.
  void frameLength(double seconds);

 private:
  void writeLine(const std::string& line);
  void writeLengths();
  void flush();
  void fail();

  Engine& engine_;
  std::string path_;
  std::ofstream out_;
  FrameLengths lengths_;  // not written yet
  int width_ = 0, height_ = 0;
  glm::vec2 stick_{0.0f};
  std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace bg
