/*
 * Gathers what a running session does and appends it to a text file in the order it reaches the
 * recorder. Frame lengths come from the clock wrapper and wait in lengths_, where equal neighbours
 * are merged; the other events call writeLengths before their own line, so the waiting lengths
 * keep their place. Each write passes through writeLine, which does nothing once the file is
 * closed. The open file is thus the only sign that recording goes on, and a failed write ends it
 * through fail.
 */
#include "app/session_recorder.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "commit.h"  // generated at every build

namespace bg {

namespace {

// Hands each frame's length to the recorder on its way to the engine.
class RecordingClock final : public Clock {
 public:
  RecordingClock(std::unique_ptr<Clock> inner, SessionRecorder& recorder)
      : inner_(std::move(inner)), recorder_(recorder) {}
  double nextFrame() override {
    const double seconds = inner_->nextFrame();
    recorder_.frameLength(seconds);
    return seconds;
  }

 private:
  std::unique_ptr<Clock> inner_;
  // Only a reference, so the recorder must outlive every call to this clock.
  SessionRecorder& recorder_;
};

// Enough lengths for one line; the rest go on the next.
constexpr std::size_t kLengthsPerLine = 16;

}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, const std::string& path, const SessionStart& start)
    : engine_(engine), path_(path), lastFlush_(std::chrono::steady_clock::now()) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    engine_.log().errorf("record: cannot write {}: {}", path, std::strerror(errno));
    return;
  }
  const std::string language = engine.store().getString("Language");
  writeLine("# A BallGames session, recorded with --record: replay it with");
  writeLine("#   ballgames --store :memory: --script THIS_FILE");
  const std::string commit = BG_COMMIT;
  writeLine(fmt::format("# version {}{}, recorded {:%Y-%m-%d %H:%M:%S} UTC", BG_VERSION,
                        commit.empty() ? "" : " (commit " + commit + ")", fmt::gmtime(std::time(nullptr))));
  writeLine(fmt::format("# window {}, language {}", start.window.empty() ? "fitted to the display" : start.window,
                        language.empty() ? "as saved" : language));
  writeLine("host answers=recorded");
  for (const auto& [key, value] : engine.store().values()) writeLine(storeLine(key, value));
  writeLine(startLine(start.scene, start.seed, start.bot));
  width_ = engine.screen().width();
  height_ = engine.screen().height();
  stick_ = engine.input().stick();
  // The callback holds this, so finish must remove it before the recorder goes away.
  engine_.host().onDeliver = [this](const HostAnswer& answer) {
    // Delivered in the frame that runs now: a replay queues it just before.
    writeLengths();
    writeLine(replyLine(engine_.frameCount() - 1, answer));
  };
  engine_.log().infof("record: writing the session to {}", path);
  flush();
}

SessionRecorder::~SessionRecorder() { finish(); }

std::unique_ptr<Clock> SessionRecorder::clock(std::unique_ptr<Clock> inner) {
  return std::make_unique<RecordingClock>(std::move(inner), *this);
}

void SessionRecorder::frameLength(double seconds) {
  if (!recording()) return;
  if (!lengths_.empty() && lengths_.back().first == seconds) ++lengths_.back().second;
  else lengths_.emplace_back(seconds, 1);
  // The limit counts runs, not frames. The sixteenth run is written on its first frame, and if it
  // lasts longer, the rest starts the next line.
  if (lengths_.size() >= kLengthsPerLine) writeLengths();
}

void SessionRecorder::input(const InputEvent& event) {
  writeLengths();
  writeLine(inputLine(engine_.frameCount(), event));
}

// A stick held at (1, 0) through the focus loss differs from the zero set here, so beginFrame
// writes it again once the engine sees it.
void SessionRecorder::focusLost() {
  writeLengths();
  writeLine(pauseLine(engine_.frameCount()));
  // The window forgot the stick with the rest of the input.
  stick_ = glm::vec2(0.0f);
}

void SessionRecorder::beginFrame(Engine& engine) {
  // The running frame is already in frameCount: in frame 11 the line says "at 10", so the replay
  // acts before frame 11.
  const long long before = engine.frameCount() - 1;
  if (engine.screen().width() != width_ || engine.screen().height() != height_) {
    width_ = engine.screen().width();
    height_ = engine.screen().height();
    writeLengths();
    writeLine(screenLine(before, width_, height_));
  }
  if (engine.input().stick() != stick_) {
    stick_ = engine.input().stick();
    writeLengths();
    writeLine(stickLine(before, stick_));
  }
}

void SessionRecorder::endFrame(Engine& engine) {
  if (!recording()) return;
  const auto now = std::chrono::steady_clock::now();
  // Measured in real time: after a flush at 10.0 s, a frame ending at 11.5 s returns here and one
  // at 12.1 s writes.
  if (std::chrono::duration<double>(now - lastFlush_).count() < kFlushSeconds) return;
  lastFlush_ = now;
  // A replay of what was kept runs to here, should the session end now.
  writeLengths();
  writeLine(atLine(engine.frameCount()));
  flush();
}

void SessionRecorder::finish() {
  if (engine_.host().onDeliver) engine_.host().onDeliver = nullptr;
  if (!recording()) return;
  writeLengths();
  // A replay of a session the player quit quits at the same frame.
  writeLine(engine_.quitRequested() ? quitLine(engine_.frameCount()) : atLine(engine_.frameCount()));
  flush();
  // The flush may have failed and closed the file, and then the closing message would be untrue.
  if (recording()) {
    out_.close();
    engine_.log().infof("record: the session is in {}", path_);
  }
}

void SessionRecorder::writeLengths() {
  if (lengths_.empty() || !recording()) return;
  writeLine(timesLine(lengths_));
  lengths_.clear();
}

void SessionRecorder::writeLine(const std::string& line) {
  if (!recording()) return;
  out_ << line << '\n';
  if (!out_) fail();
}

void SessionRecorder::flush() {
  if (!recording()) return;
  out_.flush();
  if (!out_) fail();
}

// Closing the file makes recording() false, so later writes return early and this error is logged
// once.
void SessionRecorder::fail() {
  engine_.log().errorf("record: cannot write {} any more; the session goes on unrecorded", path_);
  out_.close();
  out_.clear();
}

}  // namespace bg
