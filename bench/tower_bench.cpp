// The tower game's scene "Main", headless: one 60 Hz frame in play with the
// ball bouncing down the tower while a finger drags it back and forth, the
// discs bursting, splashes and particles, the texts refreshing; one frame with
// the bot playing; and a reload of the scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/backends.h"
#include "content/content.h"
#include "platform/engine.h"
#include "tower/game_controller.h"

namespace bg {
namespace {

void BM_TowerFrameInPlay(benchmark::State& state) {
  Engine engine;
  installBackends(engine, BackendOptions(true));  // as the headless program
  registerContent(engine);
  engine.loadScene("Main");
  for (int i = 0; i < 30; ++i) engine.frame();  // the tower is built
  auto* controller = engine.world().find("Game Controller _ Canvas").getComponent<Game_Controller>();
  controller->SetGame();
  engine.input().queue({InputEvent::Kind::PointerDown, 0, {360.0f, 250.0f}, Key::Space});
  std::int64_t n = 0;
  for (auto _ : state) {
    // A slow sweep, as a player turns the tower: about 100 degrees each way.
    const float x = 360.0f + 150.0f * std::sin(float(n++) * 0.05f);
    engine.input().queue({InputEvent::Kind::PointerMove, 0, {x, 250.0f}, Key::Space});
    if (Game_Controller::gameState == Game_Controller::GameState::GAMEOVER) controller->SetagainGame();
    if (Game_Controller::gameState == Game_Controller::GameState::MENU && controller->canClick) controller->SetGame();
    engine.frame();
  }
  state.counters["objects"] = double(engine.world().objectCount());
}
BENCHMARK(BM_TowerFrameInPlay)->Unit(benchmark::kMicrosecond);

// One frame of "Main" while the bot plays it (--bot): its reading of the disc
// below and its drags on top of the game's own frame.
void BM_TowerFrameBotPlays(benchmark::State& state) {
  Engine engine;
  installBackends(engine, BackendOptions(true));  // as the headless program
  registerContent(engine);
  engine.setBotPlays(true);
  engine.loadScene("Main");
  for (int i = 0; i < 120; ++i) engine.frame();  // the bot has pressed play
  for (auto _ : state) engine.frame();
  state.counters["objects"] = double(engine.world().objectCount());
}
BENCHMARK(BM_TowerFrameBotPlays)->Unit(benchmark::kMicrosecond);

// Loading "Main" again, as a restart does: the scene's build and its first frame.
void BM_TowerLoad(benchmark::State& state) {
  Engine engine;
  installBackends(engine, BackendOptions(true));  // as the headless program
  registerContent(engine);
  engine.loadScene("Main");
  engine.frame();
  for (auto _ : state) {
    engine.loadScene("Main");
    engine.frame();
  }
}
BENCHMARK(BM_TowerLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bg
