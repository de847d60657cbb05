// Copies of objects with bodies: each copy gets a body of its own with the
// original's settings, and the two move apart independently.

#include "platform/physics/navigation.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bg::test {
namespace {

using CopyTest = PhysicsTest;

TEST_F(CopyTest, A2dBodyCopyFallsOnItsOwn) {
  GameObject ball = make("Ball", {0.0f, 5.0f, 0.0f});
  ball.addComponent<Rigidbody2D>().setGravityScale(0.0f);
  ball.addComponent<CircleCollider2D>().setRadius(0.25f);
  GameObject copy = instantiate(ball, {3.0f, 5.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(copy.getComponent<Rigidbody2D>());
  EXPECT_EQ(copy.getComponent<Rigidbody2D>()->gravityScale(), 0.0f);
  EXPECT_EQ(copy.getComponent<CircleCollider2D>()->radius(), 0.25f);
  copy.getComponent<Rigidbody2D>()->setGravityScale(1.0f);
  runSeconds(0.5f);
  EXPECT_NEAR(ball.position().y, 5.0f, 1e-4f);
  EXPECT_LT(copy.position().y, 4.0f);
  EXPECT_NEAR(copy.position().x, 3.0f, 1e-4f);
  engine.world().destroyNow(ball);
  runSeconds(0.1f);  // the copy's body outlives the original's
  EXPECT_LT(copy.position().y, 3.5f);
}

TEST_F(CopyTest, A3dBodyCopyWithItsCollidersFallsOnItsOwn) {
  GameObject ball = make("Ball", {0.0f, 5.0f, 0.0f});
  ball.addComponent<Rigidbody>().setUseGravity(false);
  ball.addComponent<SphereCollider>();
  GameObject agent = make("Agent", {10.0f, 0.0f, 0.0f});
  agent.addComponent<NavMeshAgent>().speed = 7.0f;
  GameObject copy = instantiate(ball, {3.0f, 5.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  GameObject agentCopy = instantiate(agent);
  ASSERT_TRUE(copy.getComponent<SphereCollider>());
  EXPECT_EQ(agentCopy.getComponent<NavMeshAgent>()->speed, 7.0f);
  copy.getComponent<Rigidbody>()->setUseGravity(true);
  runSeconds(0.5f);
  EXPECT_NEAR(ball.position().y, 5.0f, 1e-4f);
  EXPECT_LT(copy.position().y, 4.5f);
  engine.world().destroyNow(ball);
  runSeconds(0.1f);
  EXPECT_LT(copy.position().y, 4.0f);
}

}  // namespace
}  // namespace bg::test
