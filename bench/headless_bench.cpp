// Headless frames of every game's scene with the bot playing where a game has
// one: the frame rate the scenario runs and the tests see, and the share of a
// windowed frame that is not drawing. Each case loads its scene, lets two
// seconds pass, then times 600 frames (ten seconds of play), once per run, so
// every run times the same frames of the same game.

#include "app/backends.h"
#include "content/content.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 600;

void BM_HeadlessFrame(benchmark::State& state, const char* scene) {
  bg::EngineConfig config;
  config.seed = 1;
  config.bot = true;
  bg::Engine engine(config);
  bg::installBackends(engine, bg::BackendOptions(true));
  bg::registerContent(engine);
  engine.loadScene(scene);
  for (int i = 0; i < 120; ++i) engine.frame();
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i) engine.frame();
  state.counters["fps"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["objects"] = double(engine.world().objectCount());
}

BENCHMARK_CAPTURE(BM_HeadlessFrame, hub, "Mainmenu")->Name("Headless/hub")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessFrame, hop, "game3")->Name("Headless/hop")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessFrame, tower, "Main")->Name("Headless/tower")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessFrame, splash, "game2")->Name("Headless/splash")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessFrame, roadball, "Game")->Name("Headless/roadball")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessFrame, maze, "1")->Name("Headless/maze")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
