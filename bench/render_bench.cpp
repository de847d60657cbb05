// Renderer benchmarks: the frame of a scene in the desktop window (under Xvfb
// with Mesa's software GL) against a clear-and-swap floor, text layout, a
// particle burst.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/backends.h"
#include "platform/desktop/font.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/time.h"
#include "platform/world.h"
#include "tests/platform/desktop/chart_scene.h"
#include "tests/platform/desktop/showcase_scene.h"

// The collection's own scenes join once their content is part of the build.
#if __has_include("content/content.h")
#include "content/content.h"
#define BG_BENCH_CONTENT 1
#endif

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kWarmUp = 20, kFrames = 200;

// CPU seconds of the whole process, every thread: the software rasteriser
// draws in the driver's own threads, which a thread clock would not see.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Per-frame figures of a run, taken after the warm-up frames (start-up,
// shader compiles and the first glyphs stay out).
struct FrameCost {
  double cpu = 0, wall = 0, wallWorst = 0;
};

class FrameMeter {
 public:
  explicit FrameMeter(int warmUp = kWarmUp) : warmUp_(warmUp) {}
  // Called after each frame.
  void frameDone(int frame) {
    double now = wallSeconds();
    if (frame == warmUp_) {
      cpu0_ = processCpuSeconds();
      wall0_ = now;
    } else if (frame > warmUp_) {
      worst_ = std::max(worst_, now - last_);
    }
    last_ = now;
  }
  FrameCost result() const {
    return {(processCpuSeconds() - cpu0_) / kFrames, (last_ - wall0_) / kFrames, worst_};
  }

 private:
  int warmUp_;
  double cpu0_ = 0, wall0_ = 0, last_ = 0, worst_ = 0;
};

// The least a frame can cost: a window of the same size and GL context as the
// game's (no depth buffer: the game's window has none) that only clears its
// colour and swaps.
FrameCost clearAndSwap() {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  FrameCost cost;
  if (SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                            SDL_WINDOW_OPENGL)) {
    if (SDL_GLContext gl = SDL_GL_CreateContext(window)) {
      SDL_GL_SetSwapInterval(0);
      FrameMeter meter;
      for (int frame = 1; frame <= kWarmUp + kFrames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        meter.frameDone(frame);
      }
      cost = meter.result();
      SDL_GL_DeleteContext(gl);
    }
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return cost;
}

void report(benchmark::State& state, const FrameCost& cost, const FrameCost& floor) {
  state.SetIterationTime(cost.cpu);
  state.counters["wall_ms"] = cost.wall * 1000.0;
  state.counters["worst_wall_ms"] = cost.wallWorst * 1000.0;
  state.counters["floor_cpu_ms"] = floor.cpu * 1000.0;
  state.counters["ratio"] = floor.cpu > 0 ? cost.cpu / floor.cpu : 0.0;
  state.counters["fps"] = cost.wall > 0 ? 1.0 / cost.wall : 0.0;
}

// The floor itself, as a row of its own.
void WindowedFloor(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    FrameCost floor = clearAndSwap();
    report(state, floor, floor);
  }
}
BENCHMARK(WindowedFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Whole frames (logic, drawing, the picture's copy to the window) at 720 x
// 1280 without waiting for the display. Manual time is the whole process's
// CPU time per frame; the counters add the wall time per frame, the slowest
// frame, and the ratio to a clear-and-swap floor measured just before and
// just after, in the same run, so a busy machine moves both alike. With the
// bot, the game is played and the frames are measured after `warmUp` frames
// of play (a game under way, not its menu). `full` draws every frame whole
// and swaps (as a GPU does), where the window would draw only what changed.
void WindowedFrame(benchmark::State& state, const char* scene, int multisample, bool bot = false,
                   int warmUp = kWarmUp, bool full = false) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display");
    return;
  }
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
    FrameCost before = clearAndSwap();
    bg::BackendOptions backends;
    backends.headless = false;
    bg::installBackends(engine, backends);
    engine.setBotPlays(bot);
    engine.loadScene(scene);
    FrameMeter meter(warmUp);
    // The flat layers' pixels of the measured frames, in screens.
    bg::PixelTraffic pixels;
    double damaged = 0.0;
    int pictures = 0;
    bg::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.frames = warmUp + kFrames;
    o.multisample = multisample;
    o.fullRedraw = full;
    o.eachFrame = [&](bg::Engine& e) { meter.frameDone(e.frameCount()); };
    o.afterPicture = [&](const bg::RenderStats& s) {
      if (engine.frameCount() < warmUp) return;
      ++pictures;
      pixels.opaque += s.pixels.opaque;
      pixels.blended += s.pixels.blended;
      pixels.shaded += s.pixels.shaded;
      pixels.draws += s.pixels.draws;
      damaged += s.damaged;
    };
    bg::runWindowed(engine, o);
    FrameCost cost = meter.result(), after = clearAndSwap();
    report(state, cost, {(before.cpu + after.cpu) / 2, (before.wall + after.wall) / 2,
                          std::max(before.wallWorst, after.wallWorst)});
    const double screens = double(kWidth) * double(kHeight) * std::max(pictures, 1);
    state.counters["opaque_screens"] = pixels.opaque / screens;
    state.counters["blended_screens"] = pixels.blended / screens;
    state.counters["shaded_screens"] = pixels.shaded / screens;
    state.counters["draws"] = double(pixels.draws) / std::max(pictures, 1);
    // How much of the window a frame drew again.
    state.counters["damaged_screens"] = damaged / screens;
  }
}
// The window's own setting (no multisampling), and the showcase's meshes with
// 4 samples for what multisampling costs.
const int kDefaultSamples = bg::WindowOptions{}.multisample;
BENCHMARK_CAPTURE(WindowedFrame, showcase, bg::testing::kShowcaseScene, kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, showcase_msaa4, bg::testing::kShowcaseScene, 4)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, chart, bg::testing::kChartScene, kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
#ifdef BG_BENCH_CONTENT
// The hub and the first scene of each game.
BENCHMARK_CAPTURE(WindowedFrame, hub, "Mainmenu", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, hub_full, "Mainmenu", kDefaultSamples, false, kWarmUp, true)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, hop, "game3", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, tower, "Main", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, splash, "game2", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, roadball, "Menu", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, maze, "MainMenu1", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// The other screens, and each game in play by its bot after 5 s of play (the
// maze's bot ends a level within seconds, so its levels are measured standing).
constexpr int kPlayWarmUp = 300;
BENCHMARK_CAPTURE(WindowedFrame, maze_levels, "LevelSelection", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, hop_play, "game3", kDefaultSamples, true, kPlayWarmUp)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, tower_play, "Main", kDefaultSamples, true, kPlayWarmUp)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, tower_play_full, "Main", kDefaultSamples, true, kPlayWarmUp, true)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, splash_play, "game2", kDefaultSamples, true, kPlayWarmUp)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, roadball_play, "Game", kDefaultSamples, true, kPlayWarmUp)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, maze_level1, "1", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, maze_level50, "50", kDefaultSamples)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// The last level in play, its board tilted by the bot: after 1 s it is still
// rolling through the maze for the whole measure.
BENCHMARK_CAPTURE(WindowedFrame, maze_level50_play, "50", kDefaultSamples, true, 60)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The slowest frames around a switch from one scene to the next that the
// first loads by itself (the road ball's loading screen "Menu" to "Game": the
// town built, its navigation mesh taken, its meshes uploaded and first drawn),
// on a fixed 60 Hz clock so the switch falls on the same frame every run.
// Manual time: the slowest wall time of the frame that loads the next scene
// and the half second after it. Counters: the process's CPU time in that
// frame; the slowest frame of the first scene after its first frame (what it
// readies for the next shows there); each scene's settled CPU per frame (the
// first's after the warm-up, the second's after the half second) as a ratio
// to the clear-and-swap floor measured just before and after.
void WindowedSwitch(benchmark::State& state, const char* from, const char* to) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display");
    return;
  }
  for (auto _ : state) {
    bg::Engine engine;
    bg::registerContent(engine);
    const FrameCost floorBefore = clearAndSwap();
    bg::BackendOptions backends;
    backends.headless = false;
    bg::installBackends(engine, backends);
    engine.setClock(std::make_unique<bg::FixedClock>(1.0 / 60.0));
    engine.loadScene(from);
    double lastWall = wallSeconds(), lastCpu = processCpuSeconds();
    double switchWall = 0, switchCpu = 0, beforeWall = 0, fromCpu = 0, toCpu = 0;
    int switchFrame = 0, fromFrames = 0, toFrames = 0;
    bg::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.frames = 4 * 60;
    o.eachFrame = [&](bg::Engine& e) {
      const double wall = wallSeconds() - lastWall, cpu = processCpuSeconds() - lastCpu;
      const int frame = e.frameCount();
      // The frame that loads the next scene ends with it active.
      if (!switchFrame && e.scenes().activeName() == to) switchFrame = frame;
      if (!switchFrame) {
        if (frame > 1) beforeWall = std::max(beforeWall, wall);
        if (frame > kWarmUp) {
          fromCpu += cpu;
          ++fromFrames;
        }
      } else if (frame < switchFrame + 30) {
        if (wall > switchWall) {
          switchWall = wall;
          switchCpu = cpu;
        }
      } else {
        toCpu += cpu;
        ++toFrames;
      }
      lastWall += wall;
      lastCpu += cpu;
    };
    bg::runWindowed(engine, o);
    if (!switchFrame || !fromFrames || !toFrames) {
      state.SkipWithError("the scene did not switch in time");
      return;
    }
    const double floor = (floorBefore.cpu + clearAndSwap().cpu) / 2;
    state.SetIterationTime(switchWall);
    state.counters["switch_cpu_ms"] = switchCpu * 1000.0;
    state.counters["before_worst_wall_ms"] = beforeWall * 1000.0;
    state.counters["floor_cpu_ms"] = floor * 1000.0;
    state.counters["from_ratio"] = floor > 0 ? fromCpu / fromFrames / floor : 0.0;
    state.counters["to_ratio"] = floor > 0 ? toCpu / toFrames / floor : 0.0;
  }
}
BENCHMARK_CAPTURE(WindowedSwitch, roadball, "Menu", "Game")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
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
