// The road ball game's scene "Game", headless: one 60 Hz frame in play with
// all its cars driving and its chasers walking while a finger drags the ball
// round in a circle, from the start (0) and with a ball grown by 40 metres
// that swallows as it goes (40); the navigation mesh built from the town; and
// an hour of game time played by the bot, which must never stall: every game
// ends within 75 seconds, and in play the ball never stands still for 15.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/backends.h"
#include "content/content.h"
#include "platform/engine.h"
#include "platform/physics/navigation.h"
#include "platform/physics/physics3d.h"
#include "roadball/bgame_manager.h"
#include "roadball/enemy_character.h"

namespace bg {
namespace {

std::unique_ptr<Engine> gameEngine(bool bot = false) {
  EngineConfig config;
  config.bot = bot;
  config.seed = 11;
  auto engine = std::make_unique<Engine>(config);
  installBackends(*engine, BackendOptions(true));  // as the headless program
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

void BM_RoadBallBotHour(benchmark::State& state) {
  constexpr int kFrames = 60 * 60 * 60;
  for (auto _ : state) {
    auto engine = gameEngine(true);
    int ends = 0, lastEndFrame = 0, stillSince = 0;
    double metres = 0.0;
    glm::vec3 last{0.0f};
    std::size_t calls = 0;
    for (int f = 0; f < kFrames; ++f) {
      engine->frame();
      const auto& hostCalls = engine->host().calls();
      for (; calls < hostCalls.size(); ++calls)
        if (hostCalls[calls].method == "show_Inter_Ad") {
          // Two requests per end: at the time-up (or the catch's screen) and with the best distance.
          if (f - lastEndFrame > 3 * 60) {
            ++ends;
            if (BGameManager* m = BGameManager::_gameManager.get()) metres += m->distanceReavel;
          }
          lastEndFrame = f;
        }
      if (f - lastEndFrame > 75 * 60) {
        state.SkipWithError("a game did not end within 75 seconds");
        return;
      }
      BGameManager* manager = BGameManager::_gameManager.get();
      GameObject ball = engine->world().find("Ball");
      const bool playing = manager && !manager->isMenu && !manager->gameOver && ball;
      if (!playing || glm::length(ball.position() - last) > 0.01f) {
        stillSince = f;
        if (ball) last = ball.position();
      }
      if (f - stillSince > 15 * 60) {
        state.SkipWithError("the ball stood still for 15 seconds in play");
        return;
      }
    }
    state.counters["games"] = ends;
    state.counters["mean_metres"] = ends > 0 ? metres / ends : 0.0;
  }
}
BENCHMARK(BM_RoadBallBotHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bg
