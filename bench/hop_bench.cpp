// The hop game: one frame of "game3" in play, headless, with the bot hopping
// through the course (physics, the level loop, the eye, parallax, the menus).
// Goal: under 0.5 ms a frame.

#include "app/backends.h"
#include "content/content.h"
#include "hop/game_manager.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HopFrame(benchmark::State& state) {
  bg::EngineConfig config;
  config.seed = 1;
  config.bot = true;
  bg::Engine engine(config);
  bg::installBackends(engine, bg::BackendOptions(true));  // physics, audio, as the headless program
  bg::registerContent(engine);
  auto startPlaying = [&] {
    engine.loadScene("game3");
    for (int i = 0; i < 120; ++i) engine.frame();  // in play, past the first circle
  };
  startPlaying();
  int games = 1;
  for (auto _ : state) {
    engine.frame();
    // A game over (the bot's rare miss) starts a new game outside the timing.
    if (bg::GameManager::instance && bg::GameManager::instance->IsGameOver) {
      state.PauseTiming();
      startPlaying();
      ++games;
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = double(engine.world().objectCount());
  state.counters["games"] = double(games);
}
BENCHMARK(BM_HopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
