// Physics and navigation through the engine: one step of each world (a frame
// of 0.02 s, which holds exactly one step), a whole 60 Hz frame of a town, and
// the navigation mesh build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/physics/navigation.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/world.h"

namespace bg {
namespace {

// Sets the ball's velocity whenever it lands, as the bouncing games do.
class Bouncer : public Component {
  BG_COMPONENT(Bouncer)
 public:
  glm::vec3 bounce{0.0f, 6.0f, 0.0f};
  void onContactBegin(const Contact&) override {
    if (auto* b2 = gameObject().getComponent<Rigidbody2D>()) b2->setVelocity(glm::vec2(bounce));
    if (auto* b3 = gameObject().getComponent<Rigidbody>()) b3->setVelocity(bounce);
  }
};

// Counts the physics steps, to show that a step frame holds one.
class StepCounter : public Component {
  BG_COMPONENT(StepCounter)
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

std::unique_ptr<Engine> makeEngine(double frameSeconds = 1.0 / 60.0) {
  auto engine = std::make_unique<Engine>(EngineConfig{.fixedFrameSeconds = frameSeconds});
  installPhysics(*engine);
  return engine;
}

// Runs one physics step per iteration, through the engine's frame.
template <class Each>
void runSteps(benchmark::State& state, Engine& engine, Each each) {
  auto& counter = engine.world().create("Counter").addComponent<StepCounter>();
  engine.frame();
  counter.steps = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    each(n++);
    engine.frame();
  }
  state.counters["steps_per_frame"] = double(counter.steps) / double(std::max<std::int64_t>(n, 1));
}

// The hop course: 200 static lines and one ball hopping along them.
void BM_Physics2dCourseStep(benchmark::State& state) {
  auto engine = makeEngine(Time::kFixedDeltaTime);
  World& w = engine->world();
  for (int i = 0; i < 200; ++i) {
    GameObject line = w.create("Line");
    bool vertical = i % 4 == 3;
    line.setPosition({float(i) * 1.5f, vertical ? 3.0f : -2.0f, 0.0f});
    line.setLocalScale(vertical ? glm::vec3(0.2f, 2.0f, 1.0f) : glm::vec3(1.4f, 0.2f, 1.0f));
    line.addComponent<BoxCollider2D>();
  }
  GameObject ball = w.create("Ball");
  ball.addComponent<Rigidbody2D>().setVelocity({2.0f, 0.0f});
  ball.addComponent<CircleCollider2D>().setRadius(0.3f);
  ball.addComponent<Bouncer>().bounce = {2.0f, 6.0f, 0.0f};
  runSteps(state, *engine, [&](std::int64_t n) {
    if (n % 1000 == 999) ball.setPosition({0.0f, 0.0f, 0.0f});  // back to the start of the course
  });
}
BENCHMARK(BM_Physics2dCourseStep);

// The scenes measured on the bare libraries, for the cost of the engine's layer:
// 50 balls among 43 static shapes (2D), one ball among 100 static walls (3D).
void BM_Physics2dFiftyBallsStep(benchmark::State& state) {
  auto engine = makeEngine(Time::kFixedDeltaTime);
  World& w = engine->world();
  for (int i = 0; i < 43; ++i) {
    GameObject s = w.create("Line");
    s.setPosition({float(i % 11) * 2.0f - 10.0f, float(i / 11) * 3.0f - 6.0f, 0.0f});
    s.setEulerAngles({0.0f, 0.0f, float(i % 5) * 10.0f - 20.0f});
    s.setLocalScale({1.5f, 0.2f, 1.0f});
    s.addComponent<BoxCollider2D>();
  }
  std::vector<GameObject> balls;
  for (int i = 0; i < 50; ++i) {
    GameObject b = w.create("Ball");
    b.setPosition({float(i % 10) * 2.0f - 9.0f, 8.0f + float(i / 10), 0.0f});
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>().setRadius(0.3f);
    balls.push_back(b);
  }
  runSteps(state, *engine, [&](std::int64_t n) {
    if (n % 200 != 199) return;
    for (std::size_t i = 0; i < balls.size(); ++i)
      balls[i].setPosition({float(i % 10) * 2.0f - 9.0f, 8.0f + float(i / 10), 0.0f});
  });
}
BENCHMARK(BM_Physics2dFiftyBallsStep);

void BM_Physics3dHundredWallsStep(benchmark::State& state) {
  auto engine = makeEngine(Time::kFixedDeltaTime);
  World& w = engine->world();
  for (int i = 0; i < 100; ++i) {
    GameObject wall = w.create("Wall");
    wall.setPosition({float(i % 10) * 4.0f - 18.0f, 0.0f, float(i / 10) * 4.0f - 18.0f});
    wall.setLocalScale({3.0f, 1.0f, 0.3f});
    wall.addComponent<BoxCollider>();
  }
  GameObject ball = w.create("Ball");
  ball.setPosition({0.0f, 3.0f, 0.0f});
  ball.addComponent<Rigidbody>();
  ball.addComponent<SphereCollider>();
  ball.addComponent<Bouncer>();
  runSteps(state, *engine, [](std::int64_t) {});
}
BENCHMARK(BM_Physics3dHundredWallsStep);

std::shared_ptr<TriangleMesh> wedge(float angle0, float angle1) {
  // A slice of a disc: top and bottom fans and the outer side, 0.3 thick.
  auto m = std::make_shared<TriangleMesh>();
  const int n = 4;
  m->vertices.push_back({0.0f, 0.15f, 0.0f});
  m->vertices.push_back({0.0f, -0.15f, 0.0f});
  for (int i = 0; i <= n; ++i) {
    float a = angle0 + (angle1 - angle0) * float(i) / float(n);
    m->vertices.push_back({2.0f * std::cos(a), 0.15f, 2.0f * std::sin(a)});
    m->vertices.push_back({2.0f * std::cos(a), -0.15f, 2.0f * std::sin(a)});
  }
  for (std::uint32_t i = 0; i < std::uint32_t(n); ++i) {
    std::uint32_t t0 = 2 + 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
    m->indices.insert(m->indices.end(), {0, t0, t1, 1, b1, b0, t0, b0, t1, t1, b0, b1});
  }
  return m;
}

// The tower: 40 discs of 6 mesh parts each around a pole, one ball bouncing on
// top; state.range(0) = 1 turns the tower every step, as a drag does.
void BM_Physics3dTowerStep(benchmark::State& state) {
  auto engine = makeEngine(Time::kFixedDeltaTime);
  World& w = engine->world();
  GameObject tower = w.create("Tower");
  for (int d = 0; d < 40; ++d) {
    GameObject disc = w.create("Disc", tower);
    disc.setLocalPosition({0.0f, -float(d) * 1.5f, 0.0f});
    for (int p = 0; p < 6; ++p) {
      if (p == d % 6) continue;  // the gap
      GameObject holder = w.create("Holder", disc);
      GameObject part = w.create("Part", holder);
      part.setTag(p == (d + 3) % 6 ? "Enemy" : "Cheese");
      float a0 = float(p) * 1.0472f;
      part.addComponent<MeshCollider>().setMesh(wedge(a0, a0 + 1.0472f));
    }
  }
  GameObject ball = w.create("Ball");
  ball.setPosition({1.0f, 1.0f, 1.0f});
  auto& body = ball.addComponent<Rigidbody>();
  body.setConstraints(kFreezePositionX | kFreezePositionZ);
  ball.addComponent<SphereCollider>().setRadius(0.25f);
  ball.addComponent<Bouncer>();
  const bool turning = state.range(0) != 0;
  runSteps(state, *engine, [&](std::int64_t n) {
    if (turning) tower.setEulerAngles({0.0f, float(n % 720) * 0.5f, 0.0f});
    if (n % 500 == 499) ball.setPosition({1.0f, 1.0f, 1.0f});
  });
}
BENCHMARK(BM_Physics3dTowerStep)->Arg(0)->Arg(1);

// Drives along its road at a steady speed and turns back at the edge of town.
class Car : public Component {
  BG_COMPONENT(Car)
 public:
  glm::vec3 velocity{0.0f};
  void fixedUpdate() override {
    GameObject o = gameObject();
    glm::vec3 p = o.position();
    if (std::abs(p.x) > 45.0f && p.x * velocity.x > 0.0f) velocity.x = -velocity.x;
    if (std::abs(p.z) > 45.0f && p.z * velocity.z > 0.0f) velocity.z = -velocity.z;
    auto* body = o.getComponent<Rigidbody>();
    body->setVelocity({velocity.x, body->velocity().y, velocity.z});
  }
};

// The road ball town: 100 m, 8 x 8 buildings with streets between them.
constexpr float kTown = 100.0f;
constexpr float kBlockPitch = kTown / 8.0f;  // a building and a street
constexpr float kBuilding = 8.0f;

float street(int i) { return -kTown / 2.0f + float(i) * kBlockPitch; }  // i in 0..8

void buildTown(World& w) {
  GameObject road = w.create("Road");
  road.setPosition({0.0f, -0.5f, 0.0f});
  road.setLocalScale({kTown + 4.0f, 1.0f, kTown + 4.0f});
  road.addComponent<BoxCollider>();
  road.addComponent<NavMeshSurface>();
  GameObject town = w.create("Town");
  town.addComponent<NavMeshSurface>().walkable = false;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      GameObject b = w.create("Building", town);
      b.setPosition({street(i) + kBlockPitch / 2.0f, 5.0f, street(j) + kBlockPitch / 2.0f});
      b.setLocalScale({kBuilding, 10.0f, kBuilding});
      b.addComponent<BoxCollider>();
    }
}

void BM_TownFrame(benchmark::State& state) {
  auto engine = makeEngine();
  World& w = engine->world();
  buildTown(w);
  if (!Navigation::build(*engine)) state.SkipWithError("no navigation mesh");
  for (int c = 0; c < 30; ++c) {
    GameObject car = w.create("CarLevel3");
    bool alongX = c % 2 == 0;
    float lane = street(1 + c % 7);
    car.setPosition(alongX ? glm::vec3(-40.0f + float(c) * 2.0f, 0.6f, lane) : glm::vec3(lane, 0.6f, -40.0f + float(c) * 2.0f));
    auto& body = car.addComponent<Rigidbody>();
    body.setConstraints(kFreezeRotation);
    body.setSleepingAllowed(false);
    car.addComponent<BoxCollider>().setSize({1.8f, 1.0f, 1.8f});
    car.addComponent<Car>().velocity = alongX ? glm::vec3(8.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 8.0f);
  }
  GameObject ball = w.create("Ball");
  ball.setPosition({street(4), 1.0f, street(4)});
  ball.addComponent<Rigidbody>();
  ball.addComponent<SphereCollider>();
  std::vector<NavMeshAgent*> chasers;
  for (int e = 0; e < 5; ++e) {
    GameObject chaser = w.create("Enemy");
    chaser.setPosition({street(e * 2), 0.0f, street(0)});
    chasers.push_back(&chaser.addComponent<NavMeshAgent>());
  }
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 30 == 0)
      for (NavMeshAgent* a : chasers) a->setDestination(ball.position());
    engine->frame();
  }
}
BENCHMARK(BM_TownFrame);

void BM_TownNavMeshBuild(benchmark::State& state) {
  auto engine = makeEngine();
  buildTown(engine->world());
  for (auto _ : state)
    if (!Navigation::build(*engine)) state.SkipWithError("no navigation mesh");
  state.SetLabel("100 m, 64 buildings");
}
BENCHMARK(BM_TownNavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_TownPathQuery(benchmark::State& state) {
  auto engine = makeEngine();
  buildTown(engine->world());
  Navigation::build(*engine);
  glm::vec3 from{street(0), 0.0f, street(0)}, to{street(8), 0.0f, street(8)};
  for (auto _ : state) benchmark::DoNotOptimize(Navigation::pathStatus(*engine, from, to));
  state.SetLabel("corner to corner");
}
BENCHMARK(BM_TownPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bg
