/*
 * Drives 3D bodies, colliders, triggers and rays through their components and checks where things
 * end up. Cases set objects up first, advance the world with runSeconds, and then compare
 * positions, velocities, ray hits or the moments a Recorder has listed. The figures for speed rest
 * on a fixed step of 0.02 s, so 0.5 s are 25 steps. The engine comes from the fixture and holds
 * the world that the objects share, while callbacks such as react and each run in the middle of
 * the simulation, which lets a case add forces or destroy objects there.
 */
#include "platform/physics/physics3d.h"

#include "platform/scene_manager.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bg::test {
namespace {

using Strings = std::vector<std::string>;

class Physics3DTest : public PhysicsTest {
 protected:
  // A static floor whose top is at y = 0.
  GameObject ground() {
    GameObject g = make("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    g.addComponent<BoxCollider>();
    return g;
  }
  // With the default radius the centre comes to rest at y = 0.5 on a floor whose top is at 0, the
  // height several cases check. The mass is left at its default.
  GameObject ball(glm::vec3 at, float radius = 0.5f) {
    GameObject b = make("Ball", at);
    b.addComponent<Rigidbody>();
    b.addComponent<SphereCollider>().setRadius(radius);
    return b;
  }
  // Casts straight down for at most 100 units. The flag for triggers is left out, so they are
  // passed over, and callers read hit only where this returned true.
  static bool hitDown(Engine& e, glm::vec3 from, RaycastHit& hit) {
    return Physics3D::raycast(e, Ray{from, {0.0f, -1.0f, 0.0f}}, hit, 100.0f);
  }
};

TEST_F(Physics3DTest, BallFallsLandsAndLeavesWithEachMomentOnce) {
  GameObject floor = ground();
  floor.setTag("Cheese");
  auto& floorLog = floor.addComponent<Recorder>();
  GameObject b = ball({0.0f, 3.0f, 0.0f});
  auto& log = b.addComponent<Recorder>();

  runSeconds(2.0f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.03f);
  EXPECT_EQ(log.moments, (Strings{"contactBegin Ground", "contactStay Ground"}));
  EXPECT_EQ(floorLog.moments, (Strings{"contactBegin Ball", "contactStay Ball"}));
  EXPECT_TRUE(log.last.other.compareTag("Cheese"));
  EXPECT_NEAR(log.last.normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(log.last.point.y, 0.0f, 0.1f);  // of the first step at rest, still sinking in a little

  auto& body = *b.getComponent<Rigidbody>();
  body.setVelocity({0.0f, 8.0f, 0.0f});
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f, 8.0f, 0.0f));
  runSeconds(0.3f);
  EXPECT_EQ(log.moments, (Strings{"contactBegin Ground", "contactStay Ground", "contactEnd Ground"}));
}

TEST_F(Physics3DTest, TriggerReportsEnterAndExitOnBothObjects) {
  GameObject coin = make("Diamond", {0.0f, 1.0f, 0.0f});
  coin.addComponent<BoxCollider>().setTrigger(true);
  auto& coinLog = coin.addComponent<Recorder>();
  GameObject b = ball({0.0f, 3.0f, 0.0f});
  auto& log = b.addComponent<Recorder>();
  runSeconds(1.5f);
  EXPECT_LT(b.position().y, -3.0f);
  EXPECT_EQ(log.moments, (Strings{"triggerBegin Diamond", "triggerStay Diamond", "triggerEnd Diamond"}));
  EXPECT_EQ(coinLog.moments, (Strings{"triggerBegin Ball", "triggerStay Ball", "triggerEnd Ball"}));
  // Triggers are not hit by rays unless asked.
  RaycastHit hit;
  // From y = 5 a length of 5 reaches down to 0. The coin's top at 1.5 is within it, while the
  // ball, below -3 by now, is not.
  const Ray down{{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
  EXPECT_FALSE(Physics3D::raycast(engine, down, hit, 5.0f));
  EXPECT_TRUE(Physics3D::raycast(engine, down, hit, 5.0f, true));
  EXPECT_EQ(hit.object, coin);
}

TEST_F(Physics3DTest, ForceModesChangeTheVelocityAsTheirKindSays) {
  struct Case {
    ForceMode3D mode;
    float expected;  // x velocity after one step, for 10 units on a 2 kg body
  };
  // Force and Impulse are divided by the mass of 2, Force and Acceleration are multiplied by the
  // step of 0.02, which gives 0.1, 0.2, 5 and 10.
  const Case cases[] = {{ForceMode3D::Force, 10.0f / 2.0f * 0.02f},
                        {ForceMode3D::Acceleration, 10.0f * 0.02f},
                        {ForceMode3D::Impulse, 10.0f / 2.0f},
                        {ForceMode3D::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    GameObject b = ball({0.0f, 10.0f, 0.0f});
    auto& body = *b.getComponent<Rigidbody>();
    body.setMass(2.0f);
    body.setUseGravity(false);
    auto& probe = b.addComponent<StepProbe>();
    float measured = -1.0f;
    // The push goes in at call 0 and its effect is read at call 1, one physics step later. The
    // lambda holds references to locals of this loop pass.
    probe.each = [&](int step) {
      if (step == 0) body.addForce({10.0f, 0.0f, 0.0f}, c.mode);
      if (step == 1) measured = body.velocity().x;
    };
    runSeconds(0.1f);
    EXPECT_NEAR(measured, c.expected, 1e-4f) << int(c.mode);
    // A force lasts one step only.
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << int(c.mode);
    // The next ball starts at the same spot and would collide with this one; the probe's
    // references also end with this loop pass.
    engine.world().destroyNow(b);
  }
}

TEST_F(Physics3DTest, ConstraintsFreezeAxes) {
  GameObject b = ball({0.0f, 10.0f, 0.0f});
  auto& body = *b.getComponent<Rigidbody>();
  body.setConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotation);
  // Speed on the frozen axes has to be dropped, while z stays free: 3 * 0.5 = 1.5 is the way to
  // expect, and the check asks for more than 1.
  body.setVelocity({3.0f, 3.0f, 3.0f});
  body.setAngularVelocity({1.0f, 1.0f, 1.0f});
  runSeconds(0.5f);
  EXPECT_NEAR(b.position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.position().y, 10.0f, 1e-4f);  // gravity cannot pull it either
  EXPECT_GT(b.position().z, 1.0f);
  EXPECT_EQ(b.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(Physics3DTest, GlobalGravityHoldsAcrossSceneLoadsAndAppliesAtOnce) {
  engine.scenes().add("Maze", SceneManager::kNoIndex, [](World& w) {
    GameObject b = w.create("Ball");
    b.setPosition({0.0f, 100.0f, 0.0f});
    b.addComponent<Rigidbody>();
    b.addComponent<SphereCollider>();
  });
  Physics3D::setGravity(engine, {0.0f, -100.0f, 0.0f});
  ASSERT_TRUE(engine.loadScene("Maze"));
  EXPECT_EQ(Physics3D::gravity(engine), glm::vec3(0.0f, -100.0f, 0.0f));
  runSeconds(0.5f);  // 25 steps
  // Valid only until the next load, which replaces the scene's objects; the last check therefore
  // looks the ball up again.
  Rigidbody* body = engine.world().find("Ball").getComponent<Rigidbody>();
  // 25 steps of 0.02 s at -100 give -50. The new gravity then adds 25 * 0.02 * -30 = -15 to the
  // same falling body, which makes -65.
  EXPECT_NEAR(body->velocity().y, -50.0f, 0.01f);

  Physics3D::setGravity(engine, {0.0f, -30.0f, 0.0f});
  runSeconds(0.5f);
  EXPECT_NEAR(body->velocity().y, -65.0f, 0.01f);

  ASSERT_TRUE(engine.loadScene("Maze"));
  EXPECT_EQ(Physics3D::gravity(engine), glm::vec3(0.0f, -30.0f, 0.0f));
  runSeconds(0.5f);
  EXPECT_NEAR(engine.world().find("Ball").getComponent<Rigidbody>()->velocity().y, -15.0f, 0.01f);
}

TEST_F(Physics3DTest, StaticAndKinematicBodiesFollowTheirTransforms) {
  // A static box under a parent, and a kinematic box: moving either transform
  // moves what rays and balls meet.
  GameObject parent = make("Tower", {0.0f, 0.0f, 0.0f});
  GameObject part = engine.world().create("Part", parent);
  part.setLocalPosition({5.0f, 0.0f, 0.0f});
  part.addComponent<BoxCollider>();
  GameObject mover = make("Mover", {0.0f, 0.0f, 10.0f});
  mover.addComponent<Rigidbody>().setKinematic(true);
  mover.addComponent<BoxCollider>();
  runSeconds(0.1f);

  RaycastHit hit;
  ASSERT_TRUE(hitDown(engine, {5.0f, 5.0f, 0.0f}, hit));
  EXPECT_EQ(hit.object, part);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

  parent.setEulerAngles({0.0f, 90.0f, 0.0f});  // the part swings round to z = -5
  mover.setPosition({0.0f, 2.0f, 20.0f});
  runSeconds(0.1f);
  EXPECT_FALSE(hitDown(engine, {5.0f, 5.0f, 0.0f}, hit));
  ASSERT_TRUE(hitDown(engine, {0.0f, 5.0f, -5.0f}, hit));
  EXPECT_EQ(hit.object, part);
  ASSERT_TRUE(hitDown(engine, {0.0f, 5.0f, 20.0f}, hit));
  EXPECT_EQ(hit.object, mover);
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  EXPECT_EQ(mover.position(), glm::vec3(0.0f, 2.0f, 20.0f));  // gravity leaves it
}

TEST_F(Physics3DTest, TiltingAStaticBoardWakesTheBallResting) {
  GameObject board = make("Board", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
  board.addComponent<BoxCollider>();
  GameObject b = ball({0.0f, 0.6f, 0.0f});
  runSeconds(4.0f);  // long enough to fall asleep
  ASSERT_NEAR(b.position().y, 0.5f, 0.03f);
  // A sleeping body is left out of the simulation, so the ball would stay where it is unless
  // moving the board wakes it. Turning by +20 about z lowers the side of negative x.
  board.setEulerAngles({0.0f, 0.0f, 20.0f});
  runSeconds(1.0f);
  EXPECT_LT(b.position().x, -1.0f);  // rolled down the slope
}

TEST_F(Physics3DTest, KinematicSwitchStopsAndRestartsTheBody) {
  GameObject b = ball({0.0f, 10.0f, 0.0f});
  auto& body = *b.getComponent<Rigidbody>();
  runSeconds(0.2f);
  body.setKinematic(true);
  glm::vec3 held = b.position();
  runSeconds(0.5f);
  EXPECT_EQ(b.position(), held);
  body.setKinematic(false);
  runSeconds(0.5f);
  EXPECT_LT(b.position().y, held.y - 1.0f);
}

TEST_F(Physics3DTest, MeshCollidersAreStaticTrianglesOrMovingHulls) {
  // A ground of two triangles, wound either way, and a cube mesh that falls on it.
  auto quad = std::make_shared<TriangleMesh>();
  quad->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // The two triangles run round in opposite directions. They share the edge from vertex 0 to
  // vertex 2, and both bodies come down on that diagonal, as their x equals their z.
  quad->indices = {0, 1, 2, 0, 3, 2};
  GameObject floor = make("Floor", {0.0f, 0.0f, 0.0f});
  floor.addComponent<MeshCollider>().setMesh(quad);

  auto cube = std::make_shared<TriangleMesh>();
  // The bits of i pick the signs of x, y and z: i = 5 is binary 101 and gives (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i) cube->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  cube->indices = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 3, 5, 3, 7, 5};
  GameObject box = make("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(2.0f));
  box.addComponent<Rigidbody>();
  // With a Rigidbody on the same object the mesh acts as a moving hull; the floor above has none
  // and stays as static triangles.
  auto& hull = box.addComponent<MeshCollider>();
  hull.setMesh(cube);
  GameObject b = ball({5.0f, 2.0f, 5.0f});
  runSeconds(2.0f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.03f);
  EXPECT_NEAR(box.position().y, 1.0f, 0.08f);  // the scale doubled the cube
  Bounds bounds = hull.bounds();
  EXPECT_NEAR(bounds.size.y, 2.0f, 0.2f);  // with the hull's collision margin
  EXPECT_NEAR(bounds.center.y, box.position().y, 0.05f);
}

TEST_F(Physics3DTest, StaticPartTurnedIntoAPushedTriggerBodyLetsTheBallThrough) {
  // A burst disc part: its mesh becomes a trigger, it gets a body and one push.
  auto slab = std::make_shared<TriangleMesh>();
  for (int i = 0; i < 8; ++i) slab->vertices.push_back({i & 1 ? 2.0f : -2.0f, i & 2 ? 0.0f : -0.3f, i & 4 ? 2.0f : -2.0f});
  slab->indices = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 3, 5, 3, 7, 5};
  GameObject part = make("Part", {0.0f, 0.0f, 0.0f});
  auto& mesh = part.addComponent<MeshCollider>();
  mesh.setMesh(slab);
  GameObject b = ball({0.0f, 2.0f, 0.0f});
  auto& log = b.addComponent<Recorder>();
  runSeconds(1.0f);
  ASSERT_NEAR(b.position().y, 0.5f, 0.03f);

  mesh.setTrigger(true);
  auto& body = part.addComponent<Rigidbody>();
  EXPECT_EQ(mesh.attachedRigidbody(), &body);
  // Under gravity the part would fall along with the ball, which might then never leave the
  // trigger.
  body.setUseGravity(false);
  body.addForce(glm::vec3(50.0f, 0.0f, 0.0f));  // one step: 50 * 0.02 / 1 = 1 unit per second
  runSeconds(1.0f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-3f);
  EXPECT_NEAR(part.position().x, 1.0f, 0.05f);
  EXPECT_LT(b.position().y, -1.0f);
  // The change to a trigger closes the old contact with contactEnd before the trigger moments
  // start.
  EXPECT_EQ(log.moments, (Strings{"contactBegin Part", "contactStay Part", "contactEnd Part", "triggerBegin Part",
                                  "triggerStay Part", "triggerEnd Part"}));
}

TEST_F(Physics3DTest, ATeleportedBodyLeavesTheContactsOfItsOldPlaceBehind) {
  // A closed slab of triangles with a ball stuck half inside it, moving only up and down.
  auto slab = std::make_shared<TriangleMesh>();
  for (int i = 0; i < 8; ++i) slab->vertices.push_back({i & 1 ? 2.0f : -2.0f, i & 2 ? 0.0f : -0.2f, i & 4 ? 2.0f : -2.0f});
  slab->indices = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 3, 5, 3, 7, 5};
  make("Slab", {0.0f, 0.0f, 0.0f}).addComponent<MeshCollider>().setMesh(slab);
  // Radius 0.25 at -0.05 reaches from -0.3 to 0.2, so the ball sticks out of both faces of the
  // slab, which lie at -0.2 and 0.
  GameObject b = ball({0.0f, -0.05f, 0.0f}, 0.25f);
  b.getComponent<Rigidbody>()->setConstraints(kFreezePositionX | kFreezePositionZ | kFreezeRotation);
  runSeconds(0.5f);
  ASSERT_LT(b.position().y, 0.1f);  // held inside
  // Teleported onto the top, it lies there: what held it inside pushes it no more.
  b.getComponent<Rigidbody>()->teleport({0.0f, 0.25f, 0.0f});
  b.getComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 0.0f});
  runSeconds(0.5f);
  EXPECT_NEAR(b.position().y, 0.25f, 0.02f);
}

TEST_F(Physics3DTest, BodyReachesItsCollidersOnChildrenAndDeactivationRemovesIt) {
  // A ball whose sphere sits on a child, landing on the floor.
  ground();
  GameObject b = make("Ball", {0.0f, 3.0f, 0.0f});
  b.addComponent<Rigidbody>();
  GameObject shell = engine.world().create("Shell", b);
  shell.addComponent<SphereCollider>().setRadius(0.5f);
  runSeconds(2.0f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.03f);

  b.setActive(false);
  RaycastHit hit;
  runSeconds(0.1f);
  ASSERT_TRUE(hitDown(engine, {0.0f, 5.0f, 0.0f}, hit));
  // The ray goes through the ball's place, whose top was at y = 1, so the child's collider left
  // with its parent.
  EXPECT_EQ(hit.object.name(), "Ground");
  b.setActive(true);
  runSeconds(0.1f);
  ASSERT_TRUE(hitDown(engine, {0.0f, 5.0f, 0.0f}, hit));
  // The hit names the object with the Rigidbody, not the child Shell that has the collider.
  // Without a body, as for Part under Tower, it names the collider's own object.
  EXPECT_EQ(hit.object, b);
}

TEST_F(Physics3DTest, PickupsDestroyedInsideTriggerMomentsGetNoMore) {
  // A ball falls through three diamonds in a column; each one it enters is
  // destroyed at once by the ball's moment, and one more at the end of the frame.
  std::vector<GameObject> diamonds;
  for (int i = 0; i < 3; ++i) {
    diamonds.push_back(make("Diamond", {0.0f, float(i) * 2.0f, 0.0f}));
    diamonds.back().addComponent<SphereCollider>().setTrigger(true);
    diamonds.back().addComponent<Recorder>();
  }
  GameObject b = ball({0.0f, 6.0f, 0.0f});
  int entered = 0;
  b.addComponent<Recorder>().react = [&](const std::string& moment, const Contact& c) {
    if (moment != "triggerBegin") return;
    ++entered;
    engine.world().destroyNow(c.other);
  };
  runSeconds(2.0f);
  EXPECT_EQ(entered, 3);
  for (GameObject d : diamonds) EXPECT_FALSE(d.alive());
  // No triggerStay or triggerEnd: a pair ends silently once one side is destroyed.
  EXPECT_EQ(b.getComponent<Recorder>()->moments,
            (Strings{"triggerBegin Diamond", "triggerBegin Diamond", "triggerBegin Diamond"}));
}

TEST_F(Physics3DTest, NoStepsAtTimeScaleZero) {
  GameObject b = ball({0.0f, 3.0f, 0.0f});
  engine.time().setTimeScale(0.0f);
  runSeconds(1.0f);
  // Exact equality, as even one step would have moved the ball.
  EXPECT_EQ(b.position(), glm::vec3(0.0f, 3.0f, 0.0f));
  engine.time().setTimeScale(1.0f);
  runSeconds(0.2f);
  EXPECT_LT(b.position().y, 3.0f);
}

}  // namespace
}  // namespace bg::test
