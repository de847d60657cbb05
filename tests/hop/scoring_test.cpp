// What the ball's trigger and contact moments mean: crossings scored by the
// side the ball came from, acorns, the lines that end the game, and the keys
// and taps that hop.
#include "hop_fixture.h"
#include "platform/physics/physics2d.h"

namespace hop_test {
namespace {

// One row of the crossing table: the triggers in the order the ball meets them, the score they add
// up to, and the direction still pending afterwards. None means that no crossing is half done.
struct Crossing {
  const char* name;
  std::vector<const char*> triggers;
  int score;
  Direction after;
};

void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }

class Crossings : public HopGame, public ::testing::WithParamInterface<Crossing> {};

TEST_P(Crossings, ScoreBySide) {
  play();
  // enter() calls the player's handler directly, so a row can use circle 0 again even though a
  // finished crossing switches its trigger off.
  for (const char* t : GetParam().triggers) enter(circlePart(0, t));
  EXPECT_EQ(game().Score, GetParam().score);
  EXPECT_EQ(player().BallFlyTo, GetParam().after);
  EXPECT_EQ(text(menu().score), std::to_string(GetParam().score));
}

// The first trigger only notes a direction, and the opposite one completes the crossing: 2 points
// downward, 3 upward. Meeting the same trigger twice scores nothing and leaves the direction
// pending. Down then up gives 2 + 3 = 5.
INSTANTIATE_TEST_SUITE_P(
    HopGame, Crossings,
    ::testing::Values(Crossing{"Downward", {"AboveCircle", "UnderCircle"}, 2, Direction::None},
                      Crossing{"Upward", {"UnderCircle", "AboveCircle"}, 3, Direction::None},
                      Crossing{"AboveTwice", {"AboveCircle", "AboveCircle"}, 0, Direction::Down},
                      Crossing{"UnderTwice", {"UnderCircle", "UnderCircle"}, 0, Direction::Up},
                      // The state is not tied to one circle.
                      Crossing{"Down then up", {"AboveCircle", "UnderCircle", "UnderCircle", "AboveCircle"}, 5,
                               Direction::None}),
    [](const auto& param) {
      std::string n = param.param.name;
      // GoogleTest does not accept spaces in a test name, so "Down then up" becomes "Downthenup".
      std::erase(n, ' ');
      return n;
    });

TEST_F(HopGame, ACrossingOpensTheLineFadesTheCircleAndBringsItBack) {
  play();
  Circle& circle = *looper().ListCircles()[0].getComponent<Circle>();
  enter(circlePart(0, "AboveCircle"));
  enter(circlePart(0, "UnderCircle"));
  EXPECT_TRUE(circle.lineVerticalScript->CanMoveAway);
  // The trigger goes off at once, before the fade has run, so physics cannot report the same
  // circle again while it disappears.
  EXPECT_FALSE(circle.aboveCircle->enabled());
  seconds(0.2f);
  EXPECT_FALSE(circle.circleDown.activeSelf());
  EXPECT_TRUE(circle.circle4Anim.activeSelf());
  // Together with the 0.2 seconds above this makes 2.5 seconds, by which time the circle is whole
  // and can be crossed again.
  seconds(2.3f);
  EXPECT_TRUE(circle.circleDown.activeSelf());
  EXPECT_TRUE(circle.aboveCircle->enabled());
}

TEST_F(HopGame, AnAcornGivesAPointAndASavedAcornOnce) {
  play();
  GameObject acorn = looper().listAcorns[1];
  acorn.setActive(true);
  enter(acorn);
  EXPECT_FALSE(acorn.activeSelf());
  EXPECT_EQ(game().Score, 1);
  EXPECT_EQ(store().getInt("acorns"), 1);
  EXPECT_EQ(text(menu().acornQty), "1");
  // A crossing adds no acorn.
  enter(circlePart(0, "AboveCircle"));
  enter(circlePart(0, "UnderCircle"));
  // The crossing raised the score but not the saved acorns: the two counts are separate, and only
  // an acorn adds to both.
  EXPECT_EQ(store().getInt("acorns"), 1);
}

TEST_F(HopGame, OnlyLinesEndTheGameOfTheSolidsTheBallMeets) {
  play();
  // The part's name begins with the Cyrillic letter U+0421, which looks like a Latin C; a lookup
  // typed with the Latin letter would not find it.
  touch(circlePart(0, kCirclePartDown));
  touch(circlePart(0, "\u0421irclePartUp"));
  touch(circlePart(0, "AboveCircle"));
  EXPECT_FALSE(game().IsGameOver);
  touch(looper().ListLines()[3].child(1));  // a ceiling piece, "LineUp"
  EXPECT_TRUE(game().IsGameOver);
}

TEST_F(HopGame, TheCameraEdgeEndsTheGame) {
  play();
  // The edge is a trigger, so it arrives through enter() and not through touch() as the lines do.
  enter(game().mainCamera.findChild("CameraEdge"));
  EXPECT_TRUE(game().IsGameOver);
}

TEST_F(HopGame, TheFirstHopReleasesTheBallAndEveryHopSetsTheSameVelocity) {
  play();
  engine.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::D});
  // Press and release are queued for the same frame, and such a short tap still has to count as
  // one hop.
  engine.input().queue({InputEvent::Kind::KeyUp, 0, {}, Key::D});
  run(1);
  auto* body = game().Player.getComponent<Rigidbody2D>();
  EXPECT_EQ(player().tapCount, 1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(menu().backButton.activeSelf());
  EXPECT_FALSE(menu().tapToJump.activeSelf());
  // Ten frames of falling change the velocity, so the exact match below shows that a hop replaces
  // it and does not add to it. No frame may run between Movement() and the check, or gravity would
  // alter it.
  run(10);
  player().Movement();
  EXPECT_EQ(body->velocity(), glm::vec2(player().velocityX, player().velocityY));
}

// A hop belongs to the press, and a press that starts on a button is not a hop wherever the finger
// goes afterwards.
TEST_F(HopGame, AFingerHeldDownHopsOnceAndATapOnAButtonNotAtAll) {
  play();
  // The back button's middle, in screen pixels (the screen is the reference size here).
  engine.input().queue({InputEvent::Kind::PointerDown, 0, {70, 1210}, Key::Space});
  run(1);
  EXPECT_EQ(player().tapCount, 0);
  // Slid off the button and let go: no click, no hop.
  engine.input().queue({InputEvent::Kind::PointerMove, 0, {360, 500}, Key::Space});
  run(1);
  engine.input().queue({InputEvent::Kind::PointerUp, 0, {360, 500}, Key::Space});
  run(1);
  EXPECT_EQ(player().tapCount, 0);
  // Still in the same scene, so the back button did not take the release as a click.
  EXPECT_EQ(engine.scenes().activeName(), "game3");
  engine.input().queue({InputEvent::Kind::PointerDown, 0, {360, 500}, Key::Space});
  // No release is queued: five frames with the finger down still count as one tap.
  run(5);
  EXPECT_EQ(player().tapCount, 1);
}

}  // namespace
}  // namespace hop_test
