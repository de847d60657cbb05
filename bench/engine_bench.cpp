// The engine's own costs: a frame of many small behaviours, building and
// loading a scene, and the way from nothing to the first headless frame.
// Goals: under 50 ns per component per frame, under 50 ms for a scene of 500
// objects, under 300 ms from start to the first frame.

#include "content/content.h"
#include "platform/engine.h"
#include "platform/world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Three behaviours with a trivial per-frame hook each.
class Spin : public bg::Component {
  BG_COMPONENT(Spin)
 public:
  float angle = 0.0f;
  void update() override { angle += 1.0f; }
};

class Count : public bg::Component {
  BG_COMPONENT(Count)
 public:
  int frames = 0;
  void update() override { ++frames; }
};

class Drift : public bg::Component {
  BG_COMPONENT(Drift)
 public:
  float x = 0.0f;
  void update() override { x += 0.5f; }
};

// Objects with a Spin, a Count and a Drift each, in rows of ten: the first of a
// row is a top object, the other nine its children.
void buildObjects(bg::World& w, int objects) {
  bg::GameObject row;
  for (int i = 0; i < objects; ++i) {
    bg::GameObject o = w.create("Ball" + std::to_string(i), i % 10 == 0 ? bg::GameObject() : row);
    if (i % 10 == 0) row = o;
    o.setLocalPosition({float(i % 10), float(i / 10), 0.0f});
    o.addComponent<Spin>();
    o.addComponent<Count>();
    o.addComponent<Drift>();
  }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One frame of 1,000 objects with three components each. ns_per_component is the
// whole frame divided by the 3,000 components.
void BM_Frame(benchmark::State& state) {
  const int objects = int(state.range(0));
  bg::Engine engine;
  engine.scenes().add("Bench", 0, [objects](bg::World& w) { buildObjects(w, objects); });
  engine.loadScene("Bench");
  engine.frame();  // the starts
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.frame();
  const double ns = secondsSince(start) * 1e9 / double(state.iterations());
  state.counters["ns_per_frame"] = ns;
  state.counters["ns_per_component"] = ns / (3.0 * objects);
}
BENCHMARK(BM_Frame)->Name("Engine/Frame")->ArgName("objects")->Arg(1000)->Unit(benchmark::kMicrosecond);

// Loading a scene of 500 objects (three components each): the previous copy is
// unloaded, the new one built, and every creation and enable moment runs.
void BM_LoadScene(benchmark::State& state) {
  const int objects = int(state.range(0));
  bg::Engine engine;
  engine.scenes().add("Bench", 0, [objects](bg::World& w) { buildObjects(w, objects); });
  engine.loadScene("Bench");
  for (auto _ : state) {
    engine.loadScene("Bench");
    benchmark::DoNotOptimize(engine.world().objectCount());
  }
}
BENCHMARK(BM_LoadScene)->Name("Engine/LoadScene")->ArgName("objects")->Arg(500)->Unit(benchmark::kMillisecond);

// From nothing to the first headless frame: an engine (in-memory store, fixed
// clock), the content registered, a small scene loaded, one frame, and the end.
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = std::make_unique<bg::Engine>(bg::EngineConfig{});
    bg::registerContent(*engine);
    engine->scenes().add("Small", 0, [](bg::World& w) { buildObjects(w, 20); });
    engine->loadScene("Small");
    engine->frame();
    benchmark::DoNotOptimize(engine->frameCount());
    engine.reset();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Name("Engine/StartToFirstFrame")->Unit(benchmark::kMillisecond);

}  // namespace
