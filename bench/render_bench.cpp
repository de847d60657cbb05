// Renderer benchmarks: the frame of a scene in the desktop window (under Xvfb
// with Mesa's software GL), text layout, a particle burst.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>

#include "app/backends.h"
#include "platform/desktop/font.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/world.h"
#include "tests/platform/desktop/chart_scene.h"
#include "tests/platform/desktop/showcase_scene.h"

// The collection's own scenes join once their content is part of the build.
#if __has_include("content/content.h")
#include "content/content.h"
#define BG_BENCH_CONTENT 1
#endif

namespace {

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Whole frames (logic, drawing, the picture's copy to the window) at 720 x
// 1280: manual time is the main thread's CPU time per frame; the wall time per
// frame is a counter.
void WindowedFrame(benchmark::State& state, const char* scene, int multisample) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display");
    return;
  }
  constexpr int kWarmUp = 20, kFrames = 200;
  for (auto _ : state) {
    bg::Engine engine;
    bg::testing::addChartScene(engine);
    bg::testing::addShowcaseScene(engine);
#ifdef BG_BENCH_CONTENT
    bg::registerContent(engine);
#endif
    if (!engine.scenes().has(scene)) {
      state.SkipWithError("scene not built yet");
      return;
    }
    bg::BackendOptions backends;
    backends.headless = false;
    bg::installBackends(engine, backends);
    engine.loadScene(scene);
    double cpu0 = 0, wall0 = 0;
    auto wallNow = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    bg::WindowOptions o;
    o.width = 720;
    o.height = 1280;
    o.frames = kWarmUp + kFrames;
    o.multisample = multisample;
    o.eachFrame = [&](bg::Engine& e) {
      if (e.frameCount() == kWarmUp) {
        cpu0 = threadCpuSeconds();
        wall0 = wallNow();
      }
    };
    bg::runWindowed(engine, o);
    double cpu = (threadCpuSeconds() - cpu0) / kFrames, wall = (wallNow() - wall0) / kFrames;
    state.SetIterationTime(cpu);
    state.counters["wall_ms"] = wall * 1000.0;
    state.counters["budget_share"] = cpu / (1.0 / 60.0);
  }
}
BENCHMARK_CAPTURE(WindowedFrame, showcase, bg::testing::kShowcaseScene, 4)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, showcase_no_msaa, bg::testing::kShowcaseScene, 0)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, chart, bg::testing::kChartScene, 4)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
#ifdef BG_BENCH_CONTENT
// The hub and the first scene of each game.
BENCHMARK_CAPTURE(WindowedFrame, hub, "Mainmenu", 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, hop, "game3", 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, tower, "Main", 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, splash, "game2", 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, roadball, "Menu", 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, maze, "MainMenu1", 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

// A line of Chinese and Latin, with its glyphs already in the atlas.
void TextLayout(benchmark::State& state) {
  bg::Log log;
  bg::Font font(BG_FONT_PATH, log);
  const char* line = "最高分: 128  Score 4096  时间：59 米";
  font.layout(line, 40, {720, 100}, bg::TextAnchor::MiddleCenter);
  for (auto _ : state) benchmark::DoNotOptimize(font.layout(line, 40, {720, 100}, bg::TextAnchor::MiddleCenter));
}
BENCHMARK(TextLayout);

// A burst of 500 particles: emitted, then one frame of their flight.
void ParticleBurst500(benchmark::State& state) {
  bg::Engine engine;
  auto& ps = engine.world().create("Burst").addComponent<bg::ParticleSystem>();
  ps.gravityModifier = 1.0f;
  for (auto _ : state) {
    ps.clear();
    ps.emit(500);
    engine.frame();
    benchmark::DoNotOptimize(ps.particles().data());
  }
}
BENCHMARK(ParticleBurst500);

}  // namespace
