// Copies of objects with bodies: each copy gets a body of its own with the
// original's settings, and the two move apart independently.

#include "platform/physics/navigation.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bg::test {
namespace {

using CopyTest = PhysicsTest;

// The copy stands 3 units aside, far beyond two radii of 0.25, so the bodies cannot touch. Gravity
// is switched on for the copy alone, which shows a shared body or shared settings as movement of
// the original.
TEST_F(CopyTest, A2dBodyCopyFallsOnItsOwn) {
  GameObject ball = make("Ball", {0.0f, 5.0f, 0.0f});
  ball.addComponent<Rigidbody2D>().setGravityScale(0.0f);
  ball.addComponent<CircleCollider2D>().setRadius(0.25f);
  GameObject copy = instantiate(ball, {3.0f, 5.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(copy.getComponent<Rigidbody2D>());
  // These settings are read before the copy is changed, so they can only have come from the
  // original.
  EXPECT_EQ(copy.getComponent<Rigidbody2D>()->gravityScale(), 0.0f);
  EXPECT_EQ(copy.getComponent<CircleCollider2D>()->radius(), 0.25f);
  copy.getComponent<Rigidbody2D>()->setGravityScale(1.0f);
  runSeconds(0.5f);
  EXPECT_NEAR(ball.position().y, 5.0f, 1e-4f);
  // At 9.81 a free fall of 0.5 s covers about 1.23 units, from 5 to 3.77; after 0.6 s it is about
  // 1.77, which puts the last check near 3.23.
  EXPECT_LT(copy.position().y, 4.0f);
  EXPECT_NEAR(copy.position().x, 3.0f, 1e-4f);
  engine.world().destroyNow(ball);
  runSeconds(0.1f);  // the copy's body outlives the original's
  EXPECT_LT(copy.position().y, 3.5f);
}

// This follows the 2D case with gravity as a switch instead of a scale. The agent is copied
// through the overload without a placement, and its speed shows that plain public fields are
// carried over as well.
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
  // Destroying the original takes its body out of the simulation; the copy has to keep falling
  // through the next 0.1 s.
  engine.world().destroyNow(ball);
  runSeconds(0.1f);
  EXPECT_LT(copy.position().y, 4.0f);
}

// Every setting of every physics component survives a copy, so a new field
// left out of a copy shows here. The objects stay inactive: values come from
// the settings, not from a body in the world.
TEST_F(CopyTest, CopiesKeepEverySettingOfEveryPhysicsComponent) {
  // When adding a setting here, give it a value that differs from its default. A field left at the
  // default would pass even if the copy dropped it.
  GameObject o = make("Settings", {0.0f, 0.0f, 0.0f});
  o.setActive(false);
  auto& rb2 = o.addComponent<Rigidbody2D>();
  rb2.setBodyType(BodyType2D::Kinematic);
  rb2.setVelocity({1.0f, 2.0f});
  rb2.setAngularVelocity(30.0f);
  rb2.setGravityScale(0.5f);
  rb2.setFreezeRotation(true);
  rb2.setMass(3.0f);
  rb2.setDrag(0.25f);
  rb2.setAngularDrag(0.75f);
  auto& c2 = o.addComponent<BoxCollider2D>();
  c2.setTrigger(true);
  c2.setOffset({0.5f, -0.5f});
  c2.setFriction(0.9f);
  c2.setBounciness(0.3f);
  c2.setSize({2.0f, 3.0f});
  auto& rb3 = o.addComponent<Rigidbody>();
  rb3.setVelocity({1.0f, 2.0f, 3.0f});
  rb3.setAngularVelocity({0.5f, 0.25f, 0.125f});
  rb3.setMass(4.0f);
  rb3.setDrag(0.2f);
  rb3.setAngularDrag(0.4f);
  rb3.setUseGravity(false);
  // Two flags are combined so that a copy that keeps just one of them fails.
  rb3.setConstraints(kFreezeRotation | kFreezePositionY);
  rb3.setSleepingAllowed(false);
  rb3.setKinematic(true);
  auto& c3 = o.addComponent<MeshCollider>();
  c3.setTrigger(true);
  c3.setCenter({1.0f, 0.0f, -1.0f});
  c3.setFriction(0.1f);
  c3.setBounciness(0.8f);
  // The mesh holds no geometry, since the test compares its pointer and builds no shape from it.
  auto mesh = std::make_shared<TriangleMesh>();
  c3.setMesh(mesh);
  c3.setConvex(true);
  auto& agent = o.addComponent<NavMeshAgent>();
  agent.speed = 7.0f;
  agent.acceleration = 2.0f;
  agent.radius = 0.3f;
  agent.height = 1.5f;
  agent.stoppingDistance = 0.2f;
  agent.baseOffset = 0.1f;
  agent.updateRotation = false;

  // The 2D and 3D components share one object, so a single copy has to carry them all.
  GameObject copy = instantiate(o);
  const auto* r2 = copy.getComponent<Rigidbody2D>();
  const auto* k2 = copy.getComponent<BoxCollider2D>();
  const auto* r3 = copy.getComponent<Rigidbody>();
  const auto* k3 = copy.getComponent<MeshCollider>();
  const auto* a = copy.getComponent<NavMeshAgent>();
  // The checks below read through these pointers, so the test must end here if one of the
  // components is absent from the copy.
  ASSERT_TRUE(r2 && k2 && r3 && k3 && a);
  EXPECT_EQ(r2->bodyType(), BodyType2D::Kinematic);
  EXPECT_EQ(r2->velocity(), glm::vec2(1.0f, 2.0f));
  // Exact comparison of floats is right because a copy should carry the stored number. A round
  // trip through another unit, such as degrees to radians and back, could change the last bits and
  // fail here.
  EXPECT_EQ(r2->angularVelocity(), 30.0f);
  EXPECT_EQ(r2->gravityScale(), 0.5f);
  EXPECT_TRUE(r2->freezeRotation());
  EXPECT_EQ(r2->mass(), 3.0f);
  EXPECT_EQ(r2->drag(), 0.25f);
  EXPECT_EQ(r2->angularDrag(), 0.75f);
  EXPECT_TRUE(k2->isTrigger());
  EXPECT_EQ(k2->offset(), glm::vec2(0.5f, -0.5f));
  EXPECT_EQ(k2->friction(), 0.9f);
  EXPECT_EQ(k2->bounciness(), 0.3f);
  EXPECT_EQ(k2->size(), glm::vec2(2.0f, 3.0f));
  EXPECT_TRUE(r3->isKinematic());
  EXPECT_EQ(r3->velocity(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(r3->angularVelocity(), glm::vec3(0.5f, 0.25f, 0.125f));
  EXPECT_EQ(r3->mass(), 4.0f);
  EXPECT_EQ(r3->drag(), 0.2f);
  EXPECT_EQ(r3->angularDrag(), 0.4f);
  EXPECT_FALSE(r3->useGravity());
  // The cast gives the combined flags an unsigned 32-bit type, so that the comparison does not mix
  // signed and unsigned values.
  EXPECT_EQ(r3->constraints(), std::uint32_t(kFreezeRotation | kFreezePositionY));
  EXPECT_FALSE(r3->sleepingAllowed());
  EXPECT_TRUE(k3->isTrigger());
  EXPECT_EQ(k3->center(), glm::vec3(1.0f, 0.0f, -1.0f));
  EXPECT_EQ(k3->friction(), 0.1f);
  EXPECT_EQ(k3->bounciness(), 0.8f);
  // Shared pointers compare by address, so the copy has to refer to the same mesh and not to a
  // duplicate with equal contents.
  EXPECT_EQ(k3->mesh(), mesh);
  EXPECT_TRUE(k3->convex());
  EXPECT_EQ(a->speed, 7.0f);
  EXPECT_EQ(a->acceleration, 2.0f);
  EXPECT_EQ(a->radius, 0.3f);
  EXPECT_EQ(a->height, 1.5f);
  EXPECT_EQ(a->stoppingDistance, 0.2f);
  EXPECT_EQ(a->baseOffset, 0.1f);
  EXPECT_FALSE(a->updateRotation);
}

}  // namespace
}  // namespace bg::test
