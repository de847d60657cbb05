// Agents on a navigation mesh built from a small town: a grid of blocks with
// streets between them, and an island that no street reaches.
#include "platform/physics/navigation.h"

#include <chrono>
#include <thread>

#include "platform/math.h"
#include "platform/physics/physics3d.h"
#include "platform/scene_manager.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bg::test {
namespace {

constexpr float kBlock = 12.0f;   // side of a building
constexpr float kStreet = 6.0f;   // width of a street
constexpr int kBlocks = 3;        // per side
// One more street than blocks, as streets also run along both outer edges: 3 * 12 + 4 * 6 = 60, so
// the town spans -30 to 30 on x and z.
constexpr float kTown = kBlocks * kBlock + (kBlocks + 1) * kStreet;  // 60 m

// The constructor only places the geometry and leaves the mesh unbuilt, so a test decides when to
// build and can place an agent before there is a mesh.
class NavigationTest : public PhysicsTest {
 protected:
  NavigationTest() {
    GameObject ground = make("Road", {0.0f, -0.5f, 0.0f}, {kTown, 1.0f, kTown});
    ground.addComponent<BoxCollider>();
    ground.addComponent<NavMeshSurface>();
    GameObject town = make("Town", {0.0f, 0.0f, 0.0f});
    // The buildings carry no surface of their own. They are children of this object, and the
    // walking tests count on its setting keeping the mesh out of them.
    town.addComponent<NavMeshSurface>().walkable = false;
    for (int i = 0; i < kBlocks; ++i)
      for (int j = 0; j < kBlocks; ++j) {
        GameObject b = engine.world().create("Building", town);
        b.setPosition({blockCenter(i), 5.0f, blockCenter(j)});
        b.setLocalScale({kBlock, 10.0f, kBlock});
        b.addComponent<BoxCollider>();
      }
    GameObject island = make("Island", {100.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    island.addComponent<BoxCollider>();
    island.addComponent<NavMeshSurface>();
  }

  // Serves x and z alike: -30 + 6 + 6 = -18 for the first block, then 0 and 18, as neighbours lie
  // 18 apart.
  static float blockCenter(int i) { return -kTown / 2.0f + kStreet + kBlock / 2.0f + float(i) * (kBlock + kStreet); }
  // Ignores the height; a point exactly on a wall counts as outside.
  static bool insideABuilding(glm::vec3 p) {
    for (int i = 0; i < kBlocks; ++i)
      for (int j = 0; j < kBlocks; ++j)
        if (std::abs(p.x - blockCenter(i)) < kBlock / 2.0f && std::abs(p.z - blockCenter(j)) < kBlock / 2.0f) return true;
    return false;
  }

  NavMeshAgent& agentAt(glm::vec3 p) {
    GameObject o = make("Chaser", p);
    auto& a = o.addComponent<NavMeshAgent>();
    a.speed = 10.0f;
    a.acceleration = 40.0f;
    return a;
  }

  // Middle of the crossing of two outer streets, at -30 + 3 = -27 on both axes; the far corner
  // mirrors it at 27.
  const glm::vec3 nearCorner{-kTown / 2.0f + kStreet / 2.0f, 0.0f, -kTown / 2.0f + kStreet / 2.0f};
  const glm::vec3 farCorner{kTown / 2.0f - kStreet / 2.0f, 0.0f, kTown / 2.0f - kStreet / 2.0f};
  const glm::vec3 middleOfTown{0.0f, 0.0f, blockCenter(1) - kBlock / 2.0f - kStreet / 2.0f};
};

TEST_F(NavigationTest, AgentWalksTheStreetsToAFarDestination) {
  ASSERT_TRUE(Navigation::build(engine));
  NavMeshAgent& agent = agentAt(nearCorner);
  ASSERT_TRUE(agent.isOnNavMesh());
  // Through the middle of the town: the straight line crosses buildings.
  glm::vec3 target = farCorner;
  ASSERT_TRUE(agent.setDestination(target));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  float startDistance = agent.remainingDistance();
  EXPECT_GT(startDistance, 0.0f);

  bool walkedThroughAWall = false;
  // The shortest way that keeps to the middle of the streets is 54 + 54 = 108 long, about 11 s at
  // speed 10. The frame limit ends the loop if the agent never arrives.
  for (int frame = 0; frame < 60 * 15 && glm::distance(agent.gameObject().position(), target) > 0.5f; ++frame) {
    engine.frame();
    walkedThroughAWall |= insideABuilding(agent.gameObject().position());
  }
  EXPECT_LT(glm::distance(agent.gameObject().position(), target), 0.5f);
  EXPECT_FALSE(walkedThroughAWall);
  // The loop ends as soon as the agent is within 0.5, perhaps still at some speed, so it gets time
  // to brake before the checks of rest.
  runSeconds(0.5f);
  EXPECT_LT(agent.remainingDistance(), 0.1f);
  EXPECT_LT(glm::length(agent.velocity()), 0.5f);
}

TEST_F(NavigationTest, AnUnreachableIslandGivesAPartialPathAndTheAgentStopsShort) {
  ASSERT_TRUE(Navigation::build(engine));
  NavMeshAgent& agent = agentAt(nearCorner);
  glm::vec3 island{100.0f, 0.0f, 0.0f};
  glm::vec3 onIsland;
  // Shows that the island has a mesh of its own, so the partial path below comes from the gap and
  // not from a target without mesh.
  ASSERT_TRUE(Navigation::samplePosition(engine, island, 1.0f, onIsland));
  EXPECT_EQ(Navigation::pathStatus(engine, nearCorner, island), NavPathStatus::Partial);
  EXPECT_EQ(Navigation::pathStatus(engine, nearCorner, farCorner), NavPathStatus::Complete);

  agent.setDestination(island);
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  runSeconds(10.0f);
  glm::vec3 p = agent.gameObject().position();
  EXPECT_LE(p.x, kTown / 2.0f);  // at the town's edge at most
  EXPECT_GT(glm::distance(p, island), 60.0f);
}

TEST_F(NavigationTest, StoppingDistanceWarpAndMovingTheObject) {
  ASSERT_TRUE(Navigation::build(engine));
  NavMeshAgent& agent = agentAt(nearCorner);
  agent.stoppingDistance = 3.0f;
  // Ends at (27, 0, -27), a straight run of 54 without a corner.
  glm::vec3 target = nearCorner + glm::vec3(kTown - kStreet, 0.0f, 0.0f);  // along the first street
  agent.setDestination(target);
  runSeconds(10.0f);
  float left = glm::distance(agent.gameObject().position(), target);
  EXPECT_GT(left, 2.0f);
  EXPECT_LT(left, 4.0f);

  // Warp puts it onto the mesh; a game moving the object does the same.
  EXPECT_TRUE(agent.warp(middleOfTown + glm::vec3(0.0f, 3.0f, 0.0f)));
  // The warp asked for a point 3 above the road; a height near 0 shows that the agent was set on
  // the mesh rather than at that point.
  EXPECT_NEAR(agent.gameObject().position().y, 0.0f, 0.3f);
  EXPECT_FALSE(agent.warp({0.0f, 0.0f, 500.0f}));
  agent.gameObject().setPosition(farCorner);
  agent.resetPath();
  runSeconds(0.2f);
  EXPECT_LT(glm::distance(agent.gameObject().position(), farCorner), 0.3f);
}

TEST_F(NavigationTest, BackgroundBuildSetsReadyAndWaitingAgentsJoin) {
  NavMeshAgent& agent = agentAt(nearCorner);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.setDestination(farCorner));  // kept for when the mesh is there
  Navigation::buildInBackground(engine);
  // The build runs on real time: wait for it, frame by frame, for a few seconds at most.
  for (int frame = 0; frame < 5000 && !Navigation::ready(engine); ++frame) {
    engine.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(Navigation::ready(engine));
  EXPECT_TRUE(agent.isOnNavMesh());
  // No second setDestination: arriving proves that the request refused before the build was kept
  // and taken up.
  runSeconds(15.0f);
  EXPECT_LT(glm::distance(agent.gameObject().position(), farCorner), 0.5f);
}

TEST(NavigationBuild, ASceneThatMarksSurfacesGetsItsMeshWhenItLoads) {
  Engine engine;
  installPhysics(engine);
  engine.scenes().add("Game", SceneManager::kNoIndex, [](World& w) {
    GameObject road = w.create("Road");
    road.setLocalScale({20.0f, 1.0f, 20.0f});
    road.setPosition({0.0f, -0.5f, 0.0f});
    road.addComponent<BoxCollider>();
    road.addComponent<NavMeshSurface>();
    w.create("Chaser").addComponent<NavMeshAgent>();
  });
  engine.scenes().add("Empty", SceneManager::kNoIndex, [](World& w) { w.create("Nothing"); });
  // Nothing here calls build, and no frame runs before the checks: the mesh and the agent's place
  // on it must come from the load itself.
  ASSERT_TRUE(engine.loadScene("Game"));
  EXPECT_TRUE(Navigation::ready(engine));
  EXPECT_TRUE(engine.world().find("Chaser").getComponent<NavMeshAgent>()->isOnNavMesh());
  // A scene without surfaces has no mesh.
  ASSERT_TRUE(engine.loadScene("Empty"));
  EXPECT_FALSE(Navigation::ready(engine));
}

TEST(NavigationBuild, ALoadTakesABakeMadeAheadOrKeptOnlyForTheSameGeometry) {
  Engine engine;
  installPhysics(engine);
  auto roadOf = [](float size) {
    // size is copied into the returned closure, which runs at scene loads, after this call has
    // ended.
    return [size](World& w) {
      GameObject road = w.create("Road");
      road.setPosition({0.0f, -0.5f, 0.0f});
      road.setLocalScale({size, 1.0f, size});
      road.addComponent<BoxCollider>();
      road.addComponent<NavMeshSurface>();
    };
  };
  engine.scenes().add("Small", SceneManager::kNoIndex, roadOf(20.0f));
  engine.scenes().add("Large", SceneManager::kNoIndex, roadOf(30.0f));
  const glm::quat unturned(1.0f, 0.0f, 0.0f, 0.0f);
  // The matrix repeats the placement of the road in "Small"; another position or size would be
  // other geometry, and the load would have to bake for itself.
  Navigation::bakeAhead(engine, {{placementMatrix({0.0f, -0.5f, 0.0f}, unturned, {20.0f, 1.0f, 20.0f})}});
  ASSERT_TRUE(engine.loadScene("Small"));
  EXPECT_TRUE(Navigation::ready(engine));
  EXPECT_EQ(Navigation::loadBakes(engine), 0);
  EXPECT_EQ(Navigation::pathStatus(engine, {-9.0f, 0.0f, -9.0f}, {9.0f, 0.0f, 9.0f}), NavPathStatus::Complete);
  ASSERT_TRUE(engine.loadScene("Large"));
  EXPECT_EQ(Navigation::loadBakes(engine), 1);
  // These corners lie outside the small road, which ends at 10, so a complete path also shows that
  // the large mesh is the one in use.
  EXPECT_EQ(Navigation::pathStatus(engine, {-14.0f, 0.0f, -14.0f}, {14.0f, 0.0f, 14.0f}), NavPathStatus::Complete);
  // Both are kept now.
  ASSERT_TRUE(engine.loadScene("Small"));
  ASSERT_TRUE(engine.loadScene("Large"));
  // Still 1 after two more loads: both sizes came from kept bakes.
  EXPECT_EQ(Navigation::loadBakes(engine), 1);
  EXPECT_EQ(Navigation::pathStatus(engine, {-14.0f, 0.0f, -14.0f}, {14.0f, 0.0f, 14.0f}), NavPathStatus::Complete);
}

TEST(NavigationBuild, ASceneWithoutSurfacesHasNoMeshAndSaysWhy) {
  Engine engine;
  installPhysics(engine);
  std::vector<std::string> lines;
  engine.log().setSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  EXPECT_FALSE(Navigation::build(engine));
  EXPECT_FALSE(Navigation::ready(engine));
  // Stops the test before lines[0] is read from an empty list, and fails too if the reason is
  // logged twice.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "navigation mesh not built: no walkable surface in the scene");
}

}  // namespace
}  // namespace bg::test
