#include "platform/physics/physics2d.h"

#include <map>

#include "tests/platform/physics/physics_fixture.h"

namespace bg::test {
namespace {

using Strings = std::vector<std::string>;

class Physics2DTest : public PhysicsTest {
 protected:
  // A static floor whose top is at y = 0.
  GameObject ground() {
    GameObject g = make("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 1.0f});
    g.addComponent<BoxCollider2D>();
    return g;
  }
  GameObject ball(glm::vec3 at, float radius = 0.5f) {
    GameObject b = make("Ball", at);
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>().setRadius(radius);
    return b;
  }
};

TEST_F(Physics2DTest, BallFallsLandsAndLeavesWithEachMomentOnce) {
  GameObject floor = ground();
  auto& floorLog = floor.addComponent<Recorder>();
  GameObject b = ball({0.0f, 3.0f, 0.0f});
  auto& log = b.addComponent<Recorder>();

  runSeconds(1.5f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  EXPECT_EQ(log.moments, (Strings{"contactBegin Ground", "contactStay Ground"}));
  EXPECT_EQ(floorLog.moments, (Strings{"contactBegin Ball", "contactStay Ball"}));
  // The ball's normal points from the floor to the ball, at the touching point.
  EXPECT_NEAR(log.last.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(log.last.point.y, 0.0f, 0.02f);

  b.getComponent<Rigidbody2D>()->setVelocity({0.0f, 8.0f});
  runSeconds(0.3f);
  EXPECT_EQ(log.moments, (Strings{"contactBegin Ground", "contactStay Ground", "contactEnd Ground"}));
  EXPECT_GT(b.position().y, 1.5f);
}

TEST_F(Physics2DTest, TriggerReportsEnterAndExitAndDoesNotStopTheBall) {
  GameObject gate = make("Gate", {0.0f, 0.0f, 0.0f}, {4.0f, 0.5f, 1.0f});
  gate.addComponent<BoxCollider2D>().setTrigger(true);
  auto& gateLog = gate.addComponent<Recorder>();
  GameObject b = ball({0.0f, 3.0f, 0.0f});
  auto& log = b.addComponent<Recorder>();

  runSeconds(1.5f);
  EXPECT_LT(b.position().y, -3.0f);
  EXPECT_EQ(log.moments, (Strings{"triggerBegin Gate", "triggerStay Gate", "triggerEnd Gate"}));
  EXPECT_EQ(gateLog.moments, (Strings{"triggerBegin Ball", "triggerStay Ball", "triggerEnd Ball"}));

  // A disabled collider is out of the world: the ball passes unseen.
  gate.getComponent<BoxCollider2D>()->setEnabled(false);
  b.setPosition({0.0f, 3.0f, 0.0f});
  b.getComponent<Rigidbody2D>()->setVelocity({0.0f, 0.0f});
  runSeconds(1.5f);
  EXPECT_LT(b.position().y, -3.0f);
  EXPECT_EQ(log.moments.size(), 3u);
}

TEST_F(Physics2DTest, KinematicBodyHangsUntilSwitchedToDynamic) {
  GameObject b = ball({0.0f, 3.0f, 0.0f});
  auto& body = *b.getComponent<Rigidbody2D>();
  body.setVelocity({1.0f, 1.0f});
  body.setKinematic(true);
  runSeconds(0.5f);
  EXPECT_EQ(b.position(), glm::vec3(0.0f, 3.0f, 0.0f));

  // A kinematic body follows its transform.
  b.setPosition({2.0f, 3.0f, 0.0f});
  runSeconds(0.1f);
  EXPECT_EQ(b.position(), glm::vec3(2.0f, 3.0f, 0.0f));

  body.setKinematic(false);
  body.setVelocity({0.0f, 5.0f});
  EXPECT_EQ(body.velocity(), glm::vec2(0.0f, 5.0f));
  runSeconds(0.5f);
  // Up at 5, then down under gravity: 5 * 0.5 - 9.81 * 0.5^2 / 2 ≈ 1.27 higher.
  EXPECT_NEAR(b.position().y, 3.0f + 1.27f, 0.1f);
}

TEST_F(Physics2DTest, GravityScaleScalesTheFall) {
  const float scales[] = {0.0f, 1.0f, 2.0f};
  std::vector<GameObject> balls;
  for (float scale : scales) {
    balls.push_back(ball({float(balls.size()) * 3.0f, 0.0f, 0.0f}));
    balls.back().getComponent<Rigidbody2D>()->setGravityScale(scale);
  }
  runSeconds(1.0f);
  // 50 steps of semi-implicit Euler: g * scale * dt^2 * n (n + 1) / 2.
  for (std::size_t i = 0; i < balls.size(); ++i)
    EXPECT_NEAR(-balls[i].position().y, 9.81f * scales[i] * 0.02f * 0.02f * 50.0f * 51.0f / 2.0f, 1e-3f) << scales[i];
  Physics2D::setGravity(engine, {0.0f, 0.0f});
  EXPECT_EQ(Physics2D::gravity(engine), glm::vec2(0.0f));
}

TEST_F(Physics2DTest, FreezeRotationKeepsTheBallUpright) {
  ground().setEulerAngles({0.0f, 0.0f, -20.0f});  // a slope: a free ball rolls
  GameObject free = ball({-2.0f, 2.0f, 0.0f});
  GameObject fixed = ball({2.0f, 2.0f, 0.0f});
  fixed.getComponent<Rigidbody2D>()->setFreezeRotation(true);
  runSeconds(1.5f);
  EXPECT_GT(std::abs(free.getComponent<Rigidbody2D>()->angularVelocity()), 10.0f);
  EXPECT_EQ(fixed.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(Physics2DTest, CollidersFollowScaleOffsetAndParentMoves) {
  // A box on a child of a moved parent, scaled and offset: the ball lands on
  // its top wherever the parent took it.
  GameObject parent = make("Platform", {0.0f, 0.0f, 0.0f});
  GameObject part = engine.world().create("Part", parent);
  part.setLocalScale({4.0f, 2.0f, 1.0f});
  auto& box = part.addComponent<BoxCollider2D>();
  box.setOffset({0.0f, -0.5f});  // scaled by 2: the top is at 0 in the world
  parent.setPosition({10.0f, 0.0f, 0.0f});
  GameObject b = ball({10.0f, 3.0f, 0.0f});
  runSeconds(1.5f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  EXPECT_EQ(Physics2D::overlapPoint(engine, {10.0f, -0.5f}), part);
  EXPECT_FALSE(Physics2D::overlapPoint(engine, {0.0f, -0.5f}).alive());
}

TEST_F(Physics2DTest, DeactivatedObjectsLeaveTheWorldAndComeBack) {
  GameObject floor = ground();
  auto& floorLog = floor.addComponent<Recorder>();
  GameObject b = ball({0.0f, 1.0f, 0.0f});
  runSeconds(1.0f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);

  // Held off, the ball stays put; back on, it moves again from where it was.
  b.setActive(false);
  floor.setActive(false);
  runSeconds(0.5f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  b.setActive(true);
  runSeconds(0.5f);
  EXPECT_LT(b.position().y, -0.5f);  // the floor is still off

  floor.setActive(true);
  b.setPosition({0.0f, 2.0f, 0.0f});
  b.getComponent<Rigidbody2D>()->setVelocity({0.0f, 0.0f});
  runSeconds(1.5f);
  EXPECT_NEAR(b.position().y, 0.5f, 0.02f);
  // Leaving the world ends a pair without a moment; coming back begins it anew.
  EXPECT_EQ(floorLog.moments, (Strings{"contactBegin Ball", "contactStay Ball", "contactBegin Ball", "contactStay Ball"}));
}

TEST_F(Physics2DTest, DestroyingOrDeactivatingInsideACallbackIsSafe) {
  ground();
  // Three balls land in the same step; the first moment destroys one now,
  // switches one off and marks the third for the end of the frame.
  std::vector<GameObject> balls;
  std::map<std::string, int> moments;
  glm::vec3 offAt(0.0f);
  for (const char* name : {"A", "B", "C"}) {
    balls.push_back(ball({float(balls.size()) * 3.0f, 1.0f, 0.0f}));
    balls.back().setName(name);
    balls.back().addComponent<Recorder>().react = [&, name](const std::string&, const Contact&) {
      if (moments[name]++ > 0 || moments.size() > 1) return;
      engine.world().destroyNow(balls[0]);
      balls[1].setActive(false);
      offAt = balls[1].position();
      engine.world().destroy(balls[2]);
    };
  }
  runSeconds(1.0f);
  EXPECT_FALSE(balls[0].alive());
  EXPECT_FALSE(balls[2].alive());
  ASSERT_TRUE(balls[1].alive());
  // The first to land was destroyed at once and heard nothing more; the one
  // switched off heard nothing and left the world where it was.
  EXPECT_EQ(moments["A"], 1);
  EXPECT_EQ(moments["B"], 0);
  EXPECT_EQ(balls[1].position(), offAt);
}

}  // namespace
}  // namespace bg::test
