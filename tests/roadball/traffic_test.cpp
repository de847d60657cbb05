// Cars on their roads, the chasers' growth and walk, the wandering target.
#include <set>

#include "platform/physics/navigation.h"
#include "roadball/car_movement.h"
#include "roadball/enemy_character.h"
#include "roadball/track_object.h"
#include "roadball_fixture.h"

namespace roadball_test {
namespace {

using D = CarMovement::Direction;

// The rows lie on both sides of the turning point. The limit is strict and counts only in the
// direction of travel: 40.0 does not turn but 40.1 does, and on the way back -40.0 does not but
// -40.1 does. The first row starts off its lane at y 2 and z 9 and is put back to y 0.1 and z 1.5,
// with x untouched.
TEST(RoadBallDrive, EachRowHoldsItsLaneHeadingAndVelocity) {
  struct Case {
    D dir;
    bool vertical;
    glm::vec3 at;
    float yaw;
    glm::vec3 lane;
    glm::vec3 velocity;
    bool turns;
  };
  // The speed and the lane's distance from the middle of the road. Right drives on the +1.5 side,
  // Left on the -1.5 side.
  const float v = 3.0f, r = 1.5f;
  const Case cases[] = {
      {D::Right, false, {40.0f, 2.0f, 9.0f}, 90.0f, {40.0f, 0.1f, r}, {v, 0, 0}, false},
      {D::Right, false, {40.1f, 0.1f, r}, 90.0f, {40.1f, 0.1f, r}, {v, 0, 0}, true},
      {D::Right, true, {7.0f, 0.1f, 41.0f}, 0.0f, {r, 0.1f, 41.0f}, {0, 0, v}, true},
      {D::Left, false, {-12.0f, 0.1f, 3.0f}, -90.0f, {-12.0f, 0.1f, -r}, {-v, 0, 0}, false},
      {D::Left, false, {-40.1f, 0.1f, -r}, -90.0f, {-40.1f, 0.1f, -r}, {-v, 0, 0}, true},
      {D::Left, true, {0.0f, 0.1f, -40.0f}, 180.0f, {-r, 0.1f, -40.0f}, {0, 0, -v}, false},
      {D::Left, true, {0.0f, 0.1f, -40.5f}, 180.0f, {-r, 0.1f, -40.5f}, {0, 0, -v}, true},
  };
  for (const Case& c : cases) {
    const DriveRow row = driveRow(c.dir, c.vertical, v, r, c.at);
    EXPECT_EQ(row.yaw, c.yaw);
    EXPECT_EQ(row.lanePosition, c.lane);
    EXPECT_EQ(row.velocity, c.velocity);
    EXPECT_EQ(row.turns, c.turns) << c.at.x << " " << c.at.z;
  }
}

TEST_F(RoadBallTest, GameTakesTheTownsMeshThatMenuBakedAheadTheVeryOneItWouldBake) {
  ASSERT_TRUE(engine.loadScene("Menu"));
  frames(1);
  loadGame();
  EXPECT_EQ(Navigation::loadBakes(engine), 0);
  // A copy of the bytes taken before build runs, so the comparison below is between two separate
  // bakes.
  const std::vector<unsigned char> taken = Navigation::meshBytes(engine);
  ASSERT_FALSE(taken.empty());
  ASSERT_TRUE(Navigation::build(engine));  // baked afresh from the town as it stands
  EXPECT_EQ(Navigation::meshBytes(engine), taken);
  // A new game loads "Game" again: the same bake.
  ASSERT_TRUE(engine.loadScene("Game"));
  EXPECT_EQ(Navigation::loadBakes(engine), 0);
  EXPECT_EQ(Navigation::meshBytes(engine), taken);
}

class RoadBallTraffic : public RoadBallTest {
 protected:
  // Looked up by its path on each call, which works only while the car is still under its road. A
  // test that lets the ball swallow it must keep the handle.
  GameObject car() { return object("Town/RoadX-30/Car0_Level3"); }
  CarMovement& drive() { return *car().getComponent<CarMovement>(); }
};

TEST_F(RoadBallTraffic, ACarTurnsPastTheEndAndTakesTheOtherLane) {
  loadGame();
  play();
  ASSERT_EQ(drive().dir, D::Right);
  // Exactly at the limit the car must keep its direction; the next placement, 0.1 further on,
  // makes it turn.
  car().setLocalPosition({40.0f, 0.1f, 1.5f});
  frames(1);
  EXPECT_EQ(drive().dir, D::Right);
  car().setLocalPosition({40.1f, 0.1f, 1.5f});
  frames(1);
  EXPECT_EQ(drive().dir, D::Left);
  EXPECT_GT(car().localPosition().x, 40.1f);  // that frame still drove on
  // The turn takes effect one frame late, so the way back is measured from here: one frame at 60 a
  // second moves the car by a sixtieth of its speed.
  const float x = car().localPosition().x;
  frames(1);
  EXPECT_FLOAT_EQ(car().localPosition().z, -1.5f);
  EXPECT_NEAR(car().localPosition().x, x - drive().veclocity / 60.0f, 1e-4f);
  // The same heading may be given as -90 or as 270; adding 360 and taking the remainder makes both
  // 270.
  EXPECT_NEAR(std::fmod(car().localEulerAngles().y + 360.0f, 360.0f), 270.0f, 1e-3f);
}

TEST_F(RoadBallTraffic, CarsDriveTheirRoadsBackAndForth) {
  loadGame();
  play();
  // Enough play time that the game cannot end during the 45 seconds driven below.
  manager().TimeToPlay = 1e6f;
  std::set<int> turnsSeen;
  D last = drive().dir;
  for (int s = 0; s < 45 * 60; ++s) {  // long enough for a turn at each end
    frames(1);
    const glm::vec3 p = car().localPosition();
    // The margin covers the overshoot, since a car passes the limit before it turns and still
    // drives on in that frame.
    ASSERT_LE(std::abs(p.x), CarMovement::kTurnAt + 0.2f);
    ASSERT_FLOAT_EQ(std::abs(p.z), 1.5f);
    if (drive().dir != last) turnsSeen.insert(int(drive().dir));
    last = drive().dir;
  }
  // The set holds the directions turned into, so two entries mean the car turned at both ends.
  EXPECT_EQ(turnsSeen.size(), 2u);
}

TEST_F(RoadBallTraffic, ASwallowedCarRollsWithTheBallAndNeverDrivesAgain) {
  loadGame();
  play();
  manager().distanceReavel = 11.0f;
  frames(1);
  ASSERT_TRUE(manager().level3);
  // The ball waits in the car's lane, ahead of it.
  GameObject swallowed = car();
  // The offset points along +x, the way this car drives on its first lane, so the car runs into
  // the ball by itself.
  ball().setPosition(swallowed.position() + glm::vec3(1.6f, 0.5f, 0.0f));
  seconds(1.0f);
  ASSERT_TRUE(swallowed.isChildOf(ball()));
  // Swallowing the car adds 1.5 to the 11 set above.
  EXPECT_FLOAT_EQ(manager().distanceReavel, 12.5f);
  // Measured relative to the ball, so rolling does not change it, while a car still driving would
  // rewrite it every frame.
  const glm::vec3 local = swallowed.localPosition();
  seconds(2.0f);
  EXPECT_EQ(swallowed.localPosition(), local);
}

TEST_F(RoadBallTraffic, CarsTakeTheFirstRoutePoint) {
  loadGame();
  ASSERT_FALSE(Waypoints::points.empty());
  EXPECT_EQ(Waypoints::points.front(), object("Town/Waypoints").child(0));
  EXPECT_EQ(drive().target, Waypoints::points.front());
}

TEST_F(RoadBallTest, AChaserGrowsFromNothingWithPlayTimeOnly) {
  loadGame();
  GameObject chaser = object("Town/Enemy1");
  EXPECT_EQ(chaser.localScale(), glm::vec3(0.0f));
  seconds(3.0f);
  EXPECT_EQ(chaser.localScale(), glm::vec3(0.0f));
  play();  // one frame of play
  manager().TimeToPlay = 100.0f;
  seconds(15.0f);
  // Growth is 0.1 a second: 15 seconds give 1.5, and the single frame inside play() adds 0.1 / 60,
  // which is 1/600.
  EXPECT_NEAR(chaser.localScale().x, 1.5f + 1.0f / 600.0f, 1e-4f);  // and the frame of the press
}

TEST_F(RoadBallTest, ChasersWalkTheTownTowardsTheirTarget) {
  loadGame();
  play();
  GameObject chaser = object("Town/Enemy1");
  GameObject target = object("Town/ChaseTarget");
  const glm::vec3 start = chaser.position();
  seconds(4.0f);
  EXPECT_TRUE(chaser.getComponent<NavMeshAgent>()->isOnNavMesh());
  EXPECT_EQ(chaser.getComponent<NavMeshAgent>()->destination().x, target.position().x);
  // The straight distance from the start, so a chaser that only shuffles on the spot fails.
  EXPECT_GT(glm::length(chaser.position() - start), 3.0f);
}

TEST_F(RoadBallTest, TheWanderingTargetStaysOnWholeMetresBelowThirty) {
  loadGame();
  auto& track = *object("Town/ChaseTarget").getComponent<TrackObject>();
  std::set<int> xs;
  // With 60 possible values of x, 3000 even draws leave practically no chance of missing one, so
  // the count below can be exact.
  for (int i = 0; i < 3000; ++i) {
    track.Jump();
    const glm::vec3 p = track.gameObject().position();
    ASSERT_GE(p.x, -30.0f);
    // Both ends are included: -30 to 29 makes the 60 whole values counted below.
    ASSERT_LE(p.x, 29.0f);
    ASSERT_LE(p.z, 29.0f);
    ASSERT_EQ(p.y, 0.0f);
    ASSERT_EQ(p.x, std::floor(p.x));
    xs.insert(int(p.x));
  }
  EXPECT_EQ(xs.size(), 60u);
  // It jumps every five seconds of its own accord.
  const glm::vec3 before = track.gameObject().position();
  seconds(5.1f);
  EXPECT_NE(track.gameObject().position(), before);
}

}  // namespace
}  // namespace roadball_test
