// The tower game's scene "Main" in play, headless: one 60 Hz frame with the
// ball bouncing down the tower while a finger drags it back and forth, the
// discs bursting, splashes and particles, the texts refreshing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/ui_layout.h"
#include "tower/game_controller.h"

namespace bg {
namespace {

void BM_TowerFrameInPlay(benchmark::State& state) {
  Engine engine;
  installPhysics(engine);
  installUiRaycaster(engine);
  engine.addSubsystem(std::make_unique<AudioSystem>());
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

}  // namespace
}  // namespace bg
