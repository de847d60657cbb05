// The ball under real physics on the first disc of "Main": it always bounces
// off the top of a part, whether it falls fast, a turn brings a part into it,
// or it lies still on one; it never rests inside a part.
#include "tests/tower/tower_fixture.h"

#include <algorithm>

#include "content/tower/tower_art.h"
#include "platform/math.h"

namespace tower_test {
namespace {

namespace art = tower_art;

class BounceTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    loadMain();
    frames(12);  // the tower stands
    Game_Controller::gameState = Game_Controller::GameState::GAME;
    firstDisc = object("Tower").child(0);
    top = firstDisc.position().y - art::kTop;
    bottom = firstDisc.position().y - art::kBottom;
    resting = top + art::kBallRadius;
  }
  // The tower's turn: at 120 degrees the first disc's gap lies under the ball,
  // at 160 a whole part does.
  void turnTower(float degrees) { object("Tower").setRotation(eulerToQuat({0.0f, degrees, 0.0f})); }
  void putBall(float y, float vy) {
    glm::vec3 at = ball().position();
    at.y = y;
    ball().setPosition(at);
    ball().getComponent<Rigidbody>()->setVelocity({0.0f, vy, 0.0f});
  }
  // The lowest and highest heights of the ball over n frames.
  std::pair<float, float> watch(int n) {
    float lo = ball().position().y, hi = lo;
    for (int i = 0; i < n; ++i) {
      frames(1);
      lo = std::min(lo, ball().position().y);
      hi = std::max(hi, ball().position().y);
    }
    return {lo, hi};
  }

  GameObject firstDisc;
  float top = 0.0f, bottom = 0.0f, resting = 0.0f;
};

TEST_F(BounceTest, AFastFallLandsOnTheTopAndBouncesWithoutSinking) {
  for (float speed : {8.0f, 16.0f, 24.0f, 32.0f}) {
    SCOPED_TRACE(speed);
    putBall(resting + 0.6f, -speed);
    const auto [lo, hi] = watch(40);
    // Contacts are seen after the step that made them: for one step the ball
    // may sink into the part, never through it.
    EXPECT_GT(lo, bottom);
    EXPECT_GT(hi, resting + 0.5f);  // bounced back up
    EXPECT_FALSE(firstDisc.getComponent<Cheese_Behavior>()->didExplode);
  }
}

struct TurnCase {
  const char* name;
  float height;  // of the ball's centre, above the part's top (negative: below)
  bool lands;
};

TEST_F(BounceTest, APartTurnedIntoTheBallPutsItOnTheTopUnlessThePartIsAboveIt) {
  const TurnCase cases[] = {
      {"centre just under the top", -0.02f, true},
      {"centre in the middle of the slab", -(art::kBottom - art::kTop) * 0.5f, true},
      {"centre just over the bottom", -(art::kBottom - art::kTop) + 0.06f, true},
      {"centre under the part: it drops on", -(art::kBottom - art::kTop) - 0.12f, false},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    turnTower(120.0f);
    putBall(top + c.height, -1.0f);
    frames(1);
    turnTower(160.0f);  // one quick turn: the part sweeps into the ball
    const auto [lo, hi] = watch(30);
    if (c.lands) {
      EXPECT_GE(lo, top + c.height - 0.1f);
      EXPECT_GT(hi, resting + 0.5f);
    } else {
      EXPECT_LT(ball().position().y, bottom - 0.5f);
      EXPECT_LT(hi, top);
    }
    // Back above the disc for the next case.
    turnTower(160.0f);
    putBall(resting + 0.3f, 0.0f);
    frames(30);
  }
}

TEST_F(BounceTest, ABallLyingOnAPartBouncesAgainOnceItMayBounce) {
  // After a game over the ball lies still on a safe part...
  Game_Controller::gameoverTrigger1 = true;
  putBall(resting + 0.3f, 0.0f);
  const auto [lo, hi] = watch(90);
  EXPECT_NEAR(ball().position().y, resting, 0.05f);
  EXPECT_LT(hi, resting + 0.35f);
  // ...and once the flag is cleared it bounces, without a new contact beginning.
  Game_Controller::gameoverTrigger1 = false;
  const auto [lo2, hi2] = watch(30);
  EXPECT_GT(hi2, resting + 0.5f);
}

}  // namespace
}  // namespace tower_test
