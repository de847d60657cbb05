// The bot behind --bot: it plays through the player's input, under either
// gravity the collection may have, starts again after a fall, and an hour of
// its play never stands still.
#include "platform/physics/physics3d.h"
#include "splash_fixture.h"

namespace splash_test {
namespace {

EngineConfig withBot() {
  EngineConfig c;
  c.bot = true;
  return c;
}

class SplashBotRun : public SplashGame {
 protected:
  SplashBotRun() : SplashGame(withBot()) {}
  int score() {
    GameObject text = engine.world().find("Canvas").findChild("gameMenu/score");
    return text ? std::stoi(text.getComponent<Text>()->text) : -1;
  }
};

// The default gravity, and the heavier one that holds after the tilt maze.
TEST_F(SplashBotRun, PassesThirtyPadsInAMinuteUnderEitherGravity) {
  for (float g : {-9.81f, -30.0f}) {
    Physics3D::setGravity(engine, {0.0f, g, 0.0f});
    for (std::uint64_t seed : {4u, 5u}) {
      engine.random().reseed(seed);
      load();
      seconds(60.0f);
      EXPECT_GE(score(), 30) << "gravity " << g << " seed " << seed;
      EXPECT_EQ(hostCalls("show_Inter_Ad"), 0) << "gravity " << g << " seed " << seed;
    }
  }
}

TEST_F(SplashBotRun, AfterAFallItPressesRetryAndPlaysAgain) {
  load();
  seconds(10.0f);
  ASSERT_GT(score(), 5);
  ball().setPosition({10.0f, -3.0f, 0.0f});
  run(1);
  ASSERT_TRUE(active("gameOverMenu"));
  seconds(3.0f);
  EXPECT_EQ(store().getInt("ads"), 1);
  EXPECT_TRUE(active("gameMenu"));
  seconds(8.0f);
  EXPECT_GT(score(), 3);
}

// An hour of game time (the clock runs at 0.8 and 1.2): the score on the
// screen moves at least every 30 seconds of it.
TEST_F(SplashBotRun, AnHourOfPlayNeverStandsStill) {
  const double kSeconds = 3600.0;
  load();
  double gameTime = 0.0, lastChange = 0.0;
  int last = score(), longestStill = 0;
  while (gameTime < kSeconds) {
    run(1);
    gameTime += engine.time().deltaTime();
    const int now = score();
    if (now != last) {
      longestStill = std::max(longestStill, int(gameTime - lastChange));
      lastChange = gameTime;
      last = now;
    }
    ASSERT_LT(gameTime - lastChange, 30.0) << "nothing moved since " << lastChange << " s, score " << last;
  }
  EXPECT_GT(last, 1000);
}

}  // namespace
}  // namespace splash_test
