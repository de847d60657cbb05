// Golden determinism: a fixed scene of each kind (2D, 3D, navigation) is
// stepped from a seed and the poses are hashed bit for bit. Two runs must agree
// with each other and with the stored value.
//
// After a deliberate change of behaviour, print the new values with
//   BG_PRINT_PHYSICS_HASH=1 build/dev/tests/platform/physics/bg_physics_tests --gtest_filter='Determinism*'
// and store them below.
#include <glm/gtc/constants.hpp>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/math.h"
#include "platform/physics/navigation.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bg::test {
namespace {

// These values hold for seed 7 and for the exact scenes below. Changing a frame count, the order
// of objects or the number of random draws changes the hash even if the physics code is untouched.
constexpr std::uint64_t kHash2d = 0x3fd468a3cdee4313;
constexpr std::uint64_t kHash3d = 0x483e41ac91b9ac79;
constexpr std::uint64_t kHashNavigation = 0xf24da35cbb2305e8;

// FNV-1a over the bits of every pose.
class PoseHash {
 public:
  void add(float f) {
    // Hashing the bit pattern makes the check stricter than a float comparison: 0.0 and -0.0 count
    // as different, and so does a change in the last bit.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) {
      // Bytes are taken from the lowest up by shifting, so the result doesn't depend on the
      // machine's byte order. For 1.0f, which is 0x3f800000, they are 00, 00, 80, 3f. The xor must
      // come before the multiplication, which wraps modulo 2^64.
      hash_ ^= (bits >> (8 * i)) & 0xffu;
      hash_ *= 0x100000001b3ull;
    }
  }
  void add(GameObject o) {
    glm::vec3 p = o.position();
    glm::quat q = o.rotation();
    for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) add(f);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

using SceneRun = std::uint64_t (*)(std::uint64_t seed);

// Steps the engine `frames` frames, then hashes the poses of `moving`.
std::uint64_t posesAfter(Engine& engine, int frames, const std::vector<GameObject>& moving) {
  for (int f = 0; f < frames; ++f) engine.frame();
  PoseHash h;
  // The hash depends on order, so objects have to be added in the same sequence on each run.
  for (GameObject o : moving) h.add(o);
  return h.value();
}

std::uint64_t run2d(std::uint64_t seed) {
  // Each run owns a fresh engine, so no bodies or random state carry over from an earlier run.
  Engine engine(EngineConfig{.seed = seed});
  installPhysics(engine);
  World& w = engine.world();
  Random& r = engine.random();
  for (int i = 0; i < 8; ++i) {
    GameObject peg = w.create("Line");
    // A braced list is evaluated left to right, so x is always drawn before y.
    peg.setPosition({r.range(-6.0f, 6.0f), r.range(-4.0f, 2.0f), 0.0f});
    peg.setEulerAngles({0.0f, 0.0f, r.range(-40.0f, 40.0f)});
    peg.setLocalScale({3.0f, 0.3f, 1.0f});
    peg.addComponent<BoxCollider2D>();
  }
  std::vector<GameObject> moving;
  for (int i = 0; i < 12; ++i) {
    GameObject b = w.create("Ball");
    b.setPosition({r.range(-6.0f, 6.0f), r.range(4.0f, 10.0f), 0.0f});
    auto& body = b.addComponent<Rigidbody2D>();
    body.setVelocity({r.range(-2.0f, 2.0f), 0.0f});
    // Indices 0, 3, 6 and 9 become boxes and the other eight circles. Only a circle draws a
    // radius, so changing this pattern shifts every later random value.
    if (i % 3 == 0) b.addComponent<BoxCollider2D>().setSize({0.8f, 0.5f});
    else b.addComponent<CircleCollider2D>().setRadius(r.range(0.2f, 0.5f));
    moving.push_back(b);
  }
  return posesAfter(engine, 150, moving);
}

std::uint64_t run3d(std::uint64_t seed) {
  Engine engine(EngineConfig{.seed = seed});
  installPhysics(engine);
  World& w = engine.world();
  Random& r = engine.random();
  GameObject ground = w.create("Ground");
  ground.setPosition({0.0f, -0.5f, 0.0f});
  ground.setLocalScale({20.0f, 1.0f, 20.0f});
  ground.addComponent<BoxCollider>();
  auto ramp = std::make_shared<TriangleMesh>();
  // A quad that rises from height 0 at x = -3 to 2 at x = 3, split into two triangles along the
  // diagonal between vertices 0 and 2.
  ramp->vertices = {{-3, 0, -3}, {3, 2, -3}, {3, 2, 3}, {-3, 0, 3}};
  ramp->indices = {0, 1, 2, 0, 2, 3};
  GameObject slope = w.create("Ramp");
  slope.addComponent<MeshCollider>().setMesh(ramp);
  std::vector<GameObject> moving;
  for (int i = 0; i < 16; ++i) {
    GameObject b = w.create("Body");
    b.setPosition(glm::vec3(r.range(-3.0f, 3.0f), r.range(3.0f, 9.0f), r.range(-3.0f, 3.0f)));
    // One draw serves as the angle for all three axes.
    b.setEulerAngles(glm::vec3(r.range(0.0f, 90.0f)));
    auto& body = b.addComponent<Rigidbody>();
    body.setMass(r.range(0.5f, 2.0f));
    if (i % 2 == 0) b.addComponent<SphereCollider>().setRadius(r.range(0.2f, 0.5f));
    else b.addComponent<BoxCollider>().setSize(glm::vec3(0.6f));
    moving.push_back(b);
  }
  return posesAfter(engine, 150, moving);
}

std::uint64_t runNavigation(std::uint64_t seed) {
  Engine engine(EngineConfig{.seed = seed});
  installPhysics(engine);
  World& w = engine.world();
  Random& r = engine.random();
  GameObject ground = w.create("Road");
  ground.setPosition({0.0f, -0.5f, 0.0f});
  ground.setLocalScale({40.0f, 1.0f, 40.0f});
  ground.addComponent<BoxCollider>();
  ground.addComponent<NavMeshSurface>();
  for (int i = 0; i < 4; ++i) {
    GameObject b = w.create("Building");
    // The indices 0 to 3 give the centres (-8, -8), (8, -8), (-8, 8) and (8, 8) in x and z. For a
    // unit box scaled by 8, each covers 4 to 12 on its axes, leaving a cross of streets 8 wide;
    // the agents start in the one along x.
    b.setPosition({i % 2 ? 8.0f : -8.0f, 3.0f, i / 2 ? 8.0f : -8.0f});
    b.setLocalScale({8.0f, 6.0f, 8.0f});
    b.addComponent<BoxCollider>();
    b.addComponent<NavMeshSurface>().walkable = false;
  }
  // The surfaces must exist before the build, and agents are added after it. A failed build
  // returns 0 for every seed, which the check for differing seeds then reports.
  if (!Navigation::build(engine)) return 0;
  std::vector<GameObject> agents;
  for (int i = 0; i < 5; ++i) {
    GameObject a = w.create("Chaser");
    a.setPosition({r.range(-18.0f, 18.0f), 0.0f, r.range(-2.0f, 2.0f)});
    auto& agent = a.addComponent<NavMeshAgent>();
    // Odd agents head for z = 18 and even ones for z = -18, so their goals lie beyond the rows of
    // buildings.
    agent.setDestination({r.range(-18.0f, 18.0f), 0.0f, i % 2 ? 18.0f : -18.0f});
    agents.push_back(a);
  }
  return posesAfter(engine, 240, agents);
}

void checkGolden(const char* kind, SceneRun run, std::uint64_t stored) {
  std::uint64_t first = run(7);
  EXPECT_EQ(first, run(7)) << kind << ": two runs of the same seed differ";
  EXPECT_NE(first, run(8)) << kind << ": the seed changes nothing";
  // Printing comes before the comparison with the stored value, and the checks don't stop the
  // test, so a new hash is shown even when the old one no longer matches. Setting the variable to
  // any value turns it on.
  if (std::getenv("BG_PRINT_PHYSICS_HASH")) std::printf("%s hash: 0x%016llx\n", kind, (unsigned long long)first);
  EXPECT_EQ(first, stored) << kind << ": poses differ from the stored run (see the comment at the top to refresh)";
}

TEST(Determinism, Physics2dSceneMatchesTheStoredHash) { checkGolden("2D", run2d, kHash2d); }
TEST(Determinism, Physics3dSceneMatchesTheStoredHash) { checkGolden("3D", run3d, kHash3d); }
TEST(Determinism, NavigationSceneMatchesTheStoredHash) { checkGolden("navigation", runNavigation, kHashNavigation); }

}  // namespace
}  // namespace bg::test
