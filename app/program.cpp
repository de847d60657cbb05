#include "app/program.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/backends.h"
#include "app/options.h"
#include "app/scenario_runner.h"
#include "app/scripted_host.h"
#include "app/session_recorder.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"

namespace bg {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

std::optional<std::string> readScript(const std::string& path) {
  std::ostringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  text << in.rdbuf();
  return text.str();
}

// What both kinds of run share: headless runs keep the fixed clock, windows set their own.
EngineConfig engineConfig(const ProgramOptions& o) {
  EngineConfig config;
  config.seed = o.seed;
  config.bot = o.bot;
  config.storePath = o.store.empty() ? defaultStorePath() : o.store;
  config.fixedFrameSeconds = kHeadlessFrame;
  return config;
}

// --lang is the player's choice of language, kept like any other setting; the
// games read it through their text table (shell/texts.h, the key "Language").
void saveLanguage(Engine& engine, const ProgramOptions& o) {
  if (!o.language.empty()) engine.store().setString("Language", o.language);
}

// Frame lengths from 1/120 to 1/40 s, the same sequence every run: a windowed
// test's clock that varies as a real one does.
class VaryingClock final : public Clock {
 public:
  double nextFrame() override {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const double unit = double(state_ >> 11) / double(1ull << 53);
    // Whole microseconds keep the recorded lengths short.
    return std::round((0.5 + unit) / 60.0 * 1e6) / 1e6;
  }

 private:
  std::uint64_t state_ = 1;
};

int runHeadless(const ProgramOptions& o, const ContentRegistrar& registerContent) {
  std::string scriptText;
  if (!o.script.empty()) {
    auto text = readScript(o.script);
    if (!text) {
      std::cerr << "ballgames: cannot read the script \"" << o.script << "\"\n";
      return 2;
    }
    scriptText = std::move(*text);
  }
  // Parse first: a bad script runs nothing.
  Scenario scenario = parseScenario(scriptText);

  Engine engine(engineConfig(o));
  saveLanguage(engine, o);
  auto host = std::make_unique<ScriptedHost>();
  host->video = o.hostVideo.value_or(1);
  host->rating = o.hostRating.value_or(1);
  ScriptedHost& hostRef = *host;
  engine.host().setHost(std::move(host));

  ScenarioRunner runner(engine, hostRef, std::cout, kHeadlessFrame, checksHostCalls(scenario));
  if (!scenario.errors.empty()) return runner.reportErrors(scenario);
  if (o.watchStalls > 0) runner.watchStalls(double(o.watchStalls));
  installBackends(engine, BackendOptions(true));
  registerContent(engine);
  // A recorded session starts itself: its own seed, saved values and scene.
  if (!startCommand(scenario)) engine.loadScene(o.scene);
  if (o.script.empty()) {
    runner.runFrames(o.frames < 0 ? 0 : o.frames);
    const int status = runner.failed() ? ScenarioRunner::kFailed : ScenarioRunner::kOk;
    runner.printEnd(status);
    return status;
  }
  return runner.run(scenario);
}

int runWindow(ProgramOptions o, const ContentRegistrar& registerContent, const ProgramHooks& hooks) {
  const bool scripted = o.frames > 0 || !o.screenshot.empty();
  if (!o.seedGiven && !scripted) o.seed = std::random_device()();
  Engine engine(engineConfig(o));  // its clock is set below
  if (!o.seedGiven && !scripted) engine.log().infof("random: seed {} (--seed {} plays the same)", o.seed, o.seed);
  saveLanguage(engine, o);
  BackendOptions backends(false);
  backends.hostVideo = o.hostVideo;
  backends.hostRating = o.hostRating;
  installBackends(engine, backends);
  registerContent(engine);

  WindowOptions w;
  // The recording starts from the saved values as the first scene finds them.
  SessionRecorder* recorder = nullptr;
  if (!o.record.empty()) {
    SessionStart start{o.scene, o.seed, o.bot, o.width > 0 ? fmt::format("{}x{}", o.width, o.height) : ""};
    auto owned = std::make_unique<SessionRecorder>(engine, o.record, start);
    if (owned->recording()) {
      recorder = owned.get();
      engine.addSubsystem(std::move(owned));
      w.onInput = [recorder](const InputEvent& e) { recorder->input(e); };
      w.onFocusLost = [recorder] { recorder->focusLost(); };
    }
  }
  // Players get real time; a run with a frame count (a screenshot run among
  // them) keeps the fixed clock, so it repeats; --vary-frames varies it the
  // same way each run.
  const bool vary = o.varyFrames, fixed = scripted;
  w.clock = [recorder, vary, fixed] {
    std::unique_ptr<Clock> clock;
    if (vary) clock = std::make_unique<VaryingClock>();
    else if (fixed) clock = std::make_unique<FixedClock>(kHeadlessFrame);
    else clock = std::make_unique<RealClock>();
    return recorder ? recorder->clock(std::move(clock)) : std::move(clock);
  };
  // Runs with a frame count keep the engine's clock: this one.
  engine.setClock(w.clock());
  if (hooks.started) hooks.started(engine);
  engine.loadScene(o.scene);
  w.eachFrame = hooks.eachFrame;
  w.width = o.width;
  w.height = o.height;
  w.screenshot = o.screenshot;
  w.frames = int(o.frames < 0 ? 0 : o.frames);
  const int status = runWindowed(engine, w);
  if (recorder) recorder->finish();
  return status;
}

// The scenes this program's content registers, from an engine that keeps
// nothing (registering builds no scene).
std::vector<SceneEntry> registeredScenes(const ContentRegistrar& registerContent) {
  Engine probe;
  registerContent(probe);
  return listScenes(probe.scenes());
}

}  // namespace

int runProgram(int argc, const char* const* argv, const ContentRegistrar& registerContent,
               const ProgramHooks& hooks) {
  ParsedOptions parsed = parseOptions(argc, argv, registeredScenes(registerContent), std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const ProgramOptions& o = *parsed.options;
  return o.headless ? runHeadless(o, registerContent) : runWindow(o, registerContent, hooks);
}

}  // namespace bg
