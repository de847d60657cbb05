// The hop game: one frame of "game3" in play, headless, with the bot hopping
// through the course (physics, the level loop, the eye, parallax, the menus).
// Goal: under 0.5 ms a frame.

#include "app/backends.h"
#include "bench/frames_in_play.h"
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
  bg::bench::timeFramesInPlay(
      state, engine,
      [&] {
        engine.loadScene("game3");
        for (int i = 0; i < 120; ++i) engine.frame();  // in play, past the first circle
      },
      // A game over (the bot's rare miss) starts a new game.
      [] { return bg::GameManager::instance && bg::GameManager::instance->IsGameOver; });
}
BENCHMARK(BM_HopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
