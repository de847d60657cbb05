// The ball: pushing and stopping, swallowing by size level, growing, and the catch.
#include "content/roadball/roadball_look.h"
#include "roadball/enemy_character.h"
#include "roadball/rules.h"
#include "roadball_fixture.h"

namespace roadball_test {
namespace {

// Only queues the event; a frame has to run before the game takes it up.
void pointer(Engine& e, InputEvent::Kind kind, glm::vec2 at) { e.input().queue({kind, 0, at, Key::Space}); }

// Counts inactive objects too, so an effect that has been switched off still shows up.
int countNamed(Engine& e, const std::string& name) {
  return int(e.world().findAllByName(name, true).size());
}

// Drops the height, so a ball settling on the ground does not count as moved.
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

TEST_F(RoadBallTest, ADragPushesTheBallItsWayAndLettingGoStopsIt) {
  loadGame();
  // Without this the start menu stays up and the game does not run.
  play();
  const glm::vec3 start = ball().position();
  pointer(engine, InputEvent::Kind::PointerDown, {360, 400});
  frames(1);
  EXPECT_TRUE(DragInput::isDraging);
  pointer(engine, InputEvent::Kind::PointerMove, {360 + 100, 400});  // to the right: world +x
  seconds(0.5f);
  const glm::vec3 moved = ball().position() - start;
  EXPECT_GT(moved.x, 0.2f);
  EXPECT_NEAR(moved.z, 0.0f, 0.05f);
  // 100 pixels to the right are enough for the full push of 1.
  EXPECT_FLOAT_EQ(ballController().valueforball.x, 1.0f);
  pointer(engine, InputEvent::Kind::PointerUp, {460, 400});
  frames(1);
  EXPECT_FALSE(DragInput::isDraging);
  // Exactly zero one frame after the release: the ball is stopped, not left to roll out.
  EXPECT_EQ(ball().getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(ballController().startpos, glm::vec2(0.0f));
}

TEST_F(RoadBallTest, APointerHeldAtItsPressPointGivesNoPush) {
  loadGame();
  play();
  const glm::vec3 start = ball().position();
  pointer(engine, InputEvent::Kind::PointerDown, {300, 500});
  seconds(0.5f);
  // The push comes from the way between the press point and the pointer, which is zero here
  // however long the finger stays down.
  EXPECT_EQ(ballController().valueforball, glm::vec2(0.0f));
  EXPECT_LT(glm::length(flat(ball().position() - start)), 1e-3f);
}

TEST_F(RoadBallTest, ArrowKeysAndTheStickRollTheBallAsADragDoes) {
  loadGame();
  play();
  glm::vec3 start = ball().position();
  engine.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::Up});
  seconds(0.5f);
  EXPECT_GT(ball().position().z - start.z, 0.2f);
  engine.input().queue({InputEvent::Kind::KeyUp, 0, {}, Key::Up});
  frames(1);
  // The ball has to stand still before the stick's part, or the rest of the roll would blur the
  // second measurement.
  EXPECT_EQ(ball().getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
  start = ball().position();
  // Set once and not queued; it holds for the whole half second.
  engine.input().setStick({-1.0f, 0.0f});
  seconds(0.5f);
  EXPECT_LT(ball().position().x - start.x, -0.2f);
}

TEST_F(RoadBallTest, ABiggerThingIsSwallowedOnlyAboveItsLevel) {
  loadGame();
  play();
  manager().distanceReavel = 5.0f;
  // The manager needs a frame to turn the distance into level flags before the thing touches the
  // ball.
  frames(1);
  GameObject early = thingAtBall("Bench_Level2");
  frames(3);
  EXPECT_FALSE(early.isChildOf(ball()));
  EXPECT_FLOAT_EQ(manager().distanceReavel, 5.0f);
  // It still touches the ball. Left active, it could be swallowed too once level 2 is reached, and
  // the distance would be 7.5 instead of 6.5.
  early.setActive(false);

  manager().distanceReavel = 5.5f;
  frames(1);
  ASSERT_TRUE(manager().level2);
  GameObject bench = thingAtBall("Bench_Level2");
  frames(3);
  EXPECT_TRUE(bench.isChildOf(ball()));
  // 5.5 plus the 1.0 that a level 2 thing gives.
  EXPECT_FLOAT_EQ(manager().distanceReavel, 6.5f);
  // A swallowed thing rides along as a child of the ball, with its collider and body switched off.
  EXPECT_FALSE(bench.getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(bench.getComponent<Rigidbody>()->enabled());
  EXPECT_EQ(countNamed(engine, "SwallowPuff(Clone)"), 1);
}

TEST_F(RoadBallTest, TheFirstSwallowGrowsTheVisualAndTheCollider) {
  loadGame();
  seconds(1.0f);  // past the first second the visual takes its scale at once
  play();
  thingAtBall("Cone_Level1");
  frames(3);
  EXPECT_FLOAT_EQ(manager().distanceReavel, 0.5f);
  // Half a metre gives the scale 1 + 0.5 * 0.2 = 1.1, shown by the ball's first child; the
  // collider grows from 0.2 to 0.2 * 1.1 = 0.22.
  EXPECT_NEAR(ball().child(0).localScale().x, 1.1f, 1e-6f);
  EXPECT_NEAR(ball().getComponent<SphereCollider>()->radius(), 0.22f, 1e-6f);
}

TEST_F(RoadBallTest, ANameWithTwoMarksIsSwallowedTwiceOver) {
  loadGame();
  play();
  // Set by hand, so the gain does not depend on whether the manager raises the level before the
  // contact.
  manager().level2 = true;
  manager().distanceReavel = 5.5f;
  thingAtBall("Level1 and Level2");
  frames(3);
  // 5.5 + 0.5 for the first mark + 1.0 for the second.
  EXPECT_FLOAT_EQ(manager().distanceReavel, 7.0f);
}

TEST_F(RoadBallTest, AChaserTouchEndsTheGameOnceAndKeepsTheDistance) {
  loadGame();
  play();
  manager().distanceReavel = 3.0f;
  // Nothing but its name marks this thing as a chaser.
  thingAtBall("Enemy");
  frames(3);
  EXPECT_FALSE(ball().activeSelf());
  EXPECT_TRUE(manager().gameOver);
  EXPECT_FLOAT_EQ(manager().distanceReavel, 3.0f);
  EXPECT_EQ(countNamed(engine, "CaughtBurst(Clone)"), 1);
  // A second catch, called directly, must not make another burst. The ball is inactive by now but
  // is still found, as the lookup includes inactive objects.
  ballController().caught();
  EXPECT_EQ(countNamed(engine, "CaughtBurst(Clone)"), 1);
}

TEST_F(RoadBallTest, AWalkingChaserCatchesTheBall) {
  loadGame();
  play();
  seconds(5.0f);  // the chaser has grown to half its size
  GameObject chaser = object("Town/Enemy1");
  // Puts the real chaser on the ball through its agent, so the catch comes from the scene's own
  // objects and not from a stand-alone thing.
  ASSERT_TRUE(chaser.getComponent<NavMeshAgent>()->warp(ball().position()));
  frames(5);
  EXPECT_FALSE(ball().activeSelf());
  EXPECT_TRUE(manager().gameOver);
  EXPECT_EQ(countNamed(engine, "CaughtBurst(Clone)"), 1);
  // Longer than the two seconds between a catch and the time-up screen.
  seconds(2.5f);
  EXPECT_TRUE(object("GameManager/InGameUI/TimeUp").activeSelf());
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
}

}  // namespace
}  // namespace roadball_test
