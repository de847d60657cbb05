// The road ball game's scene "Game", headless: one 60 Hz frame in play with
// all its cars driving and its chasers walking while a finger drags the ball
// round in a circle, from the start (0) and with a ball grown by 40 metres
// that swallows as it goes (40); and the navigation mesh built from the town.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/physics/navigation.h"
#include "platform/physics/physics3d.h"
#include "platform/ui_layout.h"
#include "roadball/bgame_manager.h"
#include "roadball/enemy_character.h"

namespace bg {
namespace {

std::unique_ptr<Engine> gameEngine() {
  auto engine = std::make_unique<Engine>();
  installPhysics(*engine);
  installUiRaycaster(*engine);
  engine->addSubsystem(std::make_unique<AudioSystem>());
  registerContent(*engine);
  engine->loadScene("Game");
  engine->frame();
  return engine;
}

void BM_RoadBallFrameInPlay(benchmark::State& state) {
  auto engine = gameEngine();
  BGameManager& manager = *BGameManager::_gameManager.get();
  manager.PlayButton();
  manager.TimeToPlay = 1e9f;  // the countdown never ends here
  manager.distanceReavel = float(state.range(0));
  const std::vector<EnemyCharacter*> chasers = engine->world().findComponents<EnemyCharacter>();
  // They walk and roll, but never catch the ball: the game stays in play.
  for (EnemyCharacter* c : chasers) c->gameObject().getComponent<SphereCollider>()->setEnabled(false);
  GameObject ball = engine->world().find("Ball");
  engine->input().queue({InputEvent::Kind::PointerDown, 0, {360.0f, 400.0f}, Key::Space});
  std::int64_t n = 0;
  for (auto _ : state) {
    const float a = float(n++) * 0.01f;
    engine->input().queue({InputEvent::Kind::PointerMove, 0, {360.0f + 120.0f * std::cos(a), 400.0f + 120.0f * std::sin(a)}, Key::Space});
    // The chasers stay at their modelled size, as in the first seconds of a game.
    for (EnemyCharacter* c : chasers) c->t = EnemyCharacter::kGrowSeconds;
    engine->frame();
  }
  state.counters["objects"] = double(engine->world().objectCount());
  state.counters["metres"] = manager.distanceReavel;
  state.counters["swallowed"] = double(ball.childCount() - 1);
}
BENCHMARK(BM_RoadBallFrameInPlay)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_RoadBallNavMeshBuild(benchmark::State& state) {
  auto engine = gameEngine();
  for (auto _ : state)
    if (!Navigation::build(*engine)) state.SkipWithError("no navigation mesh");
  state.SetLabel("88 m town, 48 houses");
}
BENCHMARK(BM_RoadBallNavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bg
