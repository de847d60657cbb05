// The splash game: one frame of "game2" in play, headless, with the bot
// dropping the ball onto each next pad (physics, the track generator, the
// marks, the colour mode, the follow camera). Goal: under 0.2 ms a frame.

#include "app/backends.h"
#include "bench/frames_in_play.h"
#include "content/content.h"
#include "platform/engine.h"
#include "splash/player_script.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SplashFrameInPlay(benchmark::State& state) {
  bg::EngineConfig config;
  config.seed = 1;
  config.bot = true;
  bg::Engine engine(config);
  bg::installBackends(engine, bg::BackendOptions(true));  // physics, audio, as the headless program
  bg::registerContent(engine);
  auto playing = [&] {
    bg::GameObject ball = engine.world().find("gameObje");
    auto* player = ball ? ball.getComponent<bg::playerScript>() : nullptr;
    return player && player->enabled();
  };
  bg::bench::timeFramesInPlay(
      state, engine,
      [&] {
        engine.loadScene("game2");
        // The start tap, then a minute of play: the marks kept are all on the floor.
        for (int i = 0; i < 3600 && (i < 120 || playing()); ++i) engine.frame();
      },
      [&] { return !playing(); });
}
BENCHMARK(BM_SplashFrameInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
