#include "app/program.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/backends.h"
#include "app/options.h"
#include "app/scenario_runner.h"
#include "app/scripted_host.h"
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

// What both kinds of run share; frameSeconds 0 is the real clock.
EngineConfig engineConfig(const ProgramOptions& o, double frameSeconds) {
  EngineConfig config;
  config.seed = o.seed;
  config.bot = o.bot;
  config.storePath = o.store.empty() ? defaultStorePath() : o.store;
  config.fixedFrameSeconds = frameSeconds;
  return config;
}

// --lang is the player's choice of language, kept like any other setting; the
// games read it through their text table (shell/texts.h, the key "Language").
void saveLanguage(Engine& engine, const ProgramOptions& o) {
  if (!o.language.empty()) engine.store().setString("Language", o.language);
}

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

  Engine engine(engineConfig(o, kHeadlessFrame));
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
  engine.loadScene(o.scene);
  if (o.script.empty()) {
    runner.runFrames(o.frames < 0 ? 0 : o.frames);
    const int status = runner.failed() ? ScenarioRunner::kFailed : ScenarioRunner::kOk;
    runner.printEnd(status);
    return status;
  }
  return runner.run(scenario);
}

int runWindow(const ProgramOptions& o, const ContentRegistrar& registerContent) {
  // A screenshot run is reproducible: it keeps the fixed clock.
  Engine engine(engineConfig(o, o.screenshot.empty() ? 0.0 : kHeadlessFrame));
  saveLanguage(engine, o);
  BackendOptions backends(false);
  backends.hostVideo = o.hostVideo;
  backends.hostRating = o.hostRating;
  installBackends(engine, backends);
  registerContent(engine);
  engine.loadScene(o.scene);
  WindowOptions w;
  w.width = o.width;
  w.height = o.height;
  w.screenshot = o.screenshot;
  w.frames = int(o.frames < 0 ? 0 : o.frames);
  return runWindowed(engine, w);
}

// The scenes this program's content registers, from an engine that keeps
// nothing (registering builds no scene).
std::vector<SceneEntry> registeredScenes(const ContentRegistrar& registerContent) {
  Engine probe;
  registerContent(probe);
  return listScenes(probe.scenes());
}

}  // namespace

int runProgram(int argc, const char* const* argv, const ContentRegistrar& registerContent) {
  ParsedOptions parsed = parseOptions(argc, argv, registeredScenes(registerContent), std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const ProgramOptions& o = *parsed.options;
  return o.headless ? runHeadless(o, registerContent) : runWindow(o, registerContent);
}

}  // namespace bg
