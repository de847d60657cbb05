// The ball: the landing that scores, the landing on a pad already landed on,
// the one tap per hop, the fall and its game-over screen, coins.
#include "splash/track.h"
#include "splash_fixture.h"

namespace splash_test {
namespace {

GameObject fresh(playerScript& p, std::size_t index) { return p.spawnedObje.at(index); }

TEST_F(SplashGame, ALandingOnAFreshPadScoresMarksItAndLaysTheNextPadInTheNextFrame) {
  load();
  start();
  EXPECT_FLOAT_EQ(timeScale(), 0.8f);
  EXPECT_EQ(store().getInt("score", -1), 0);
  GameObject pad = fresh(player(), 1);
  const std::size_t pads = player().spawnedObje.size();
  landOn(pad);
  // The hop of a "forward" pad, and the tap armed.
  EXPECT_EQ(body().velocity(), glm::vec3(0.0f, 12.0f, 3.5f));
  EXPECT_NEAR(ball().localEulerAngles().y, 270.0f, 1e-3f);
  EXPECT_TRUE(player().playerState);
  EXPECT_EQ(player().scoreInt, 1);
  EXPECT_EQ(player().score->text, "1");
  EXPECT_EQ(store().getInt("score"), 1);
  EXPECT_EQ(pad.tag(), "destroy");
  EXPECT_EQ(player().spawnedObje.size(), pads);  // not yet
  GameObject mark = engine.world().find("splashTexture(Clone)");
  ASSERT_TRUE(mark);
  EXPECT_FLOAT_EQ(mark.position().y, playerScript::kMarkY);
  EXPECT_FLOAT_EQ(mark.position().z, pad.position().z);
  EXPECT_GE(mark.localScale().x, 0.8f);
  EXPECT_LE(mark.localScale().x, 1.1f);
  run(1);
  ASSERT_EQ(player().spawnedObje.size(), pads + 1);
  // After the "right" pad the new one stands to its right.
  GameObject laid = player().spawnedObje.back();
  GameObject last = player().spawnedObje[pads - 1];
  EXPECT_GT(laid.position().x, last.position().x + 1.6f);
  EXPECT_FLOAT_EQ(laid.position().z, last.position().z);
  EXPECT_NE(laid.name(), "left");
  EXPECT_EQ(laid.tag(), "splash");
  EXPECT_EQ(laid.localScale(), glm::vec3(0.7f, 0.7f, 1.5f));
  EXPECT_TRUE(laid.getComponent<Animator>()->enabled());
  EXPECT_EQ(laid.getComponent<Animator>()->currentState(), "splashDown");
  // The pad landed on goes a second of game time later (at time scale 0.8).
  seconds(1.0f);
  EXPECT_TRUE(pad.alive());
  seconds(0.35f);
  EXPECT_FALSE(pad.alive());
}

TEST_F(SplashGame, ASecondLandingOnAPadHopsAndArmsTheTapButScoresAndLaysNothing) {
  load();
  start();
  GameObject pad = fresh(player(), 0);
  landOn(pad);
  run(1);
  tap();
  EXPECT_FLOAT_EQ(timeScale(), 1.2f);
  EXPECT_FALSE(player().playerState);
  const std::size_t pads = player().spawnedObje.size();
  body().setVelocity(glm::vec3(0.0f));
  landOn(pad);
  EXPECT_EQ(body().velocity().y, 12.0f);
  EXPECT_TRUE(player().playerState);
  run(1);
  EXPECT_EQ(player().scoreInt, 1);
  EXPECT_EQ(player().spawnedObje.size(), pads);
  EXPECT_FLOAT_EQ(timeScale(), 1.2f);
}

TEST_F(SplashGame, OneTapPerHopDropsTheBallKeepingItsWayAndNoTapBeforeTheFirstLanding) {
  load();
  start();
  tap();  // in the air after the start throw: nothing to drop
  EXPECT_FLOAT_EQ(timeScale(), 0.8f);
  EXPECT_GT(body().velocity().y, 0.0f);
  landOn(player().spawnedObje.back());  // the "right" pad
  run(1);
  tap();
  const glm::vec3 v = body().velocity();
  EXPECT_NEAR(v.x, 3.5f, 0.01f);
  EXPECT_LT(v.y, -11.0f);
  EXPECT_NEAR(v.z, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(timeScale(), 1.2f);
  body().setVelocity({3.5f, 5.0f, 0.0f});
  tap();
  EXPECT_GT(body().velocity().y, 0.0f);
  // Space is a tap too.
  landOn(player().spawnedObje.back());
  run(1);
  engine.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::Space});
  engine.input().queue({InputEvent::Kind::KeyUp, 0, {}, Key::Space});
  run(1);
  EXPECT_LT(body().velocity().y, -11.0f);
}

TEST_F(SplashGame, TheBallIgnoresPadsUntilTheStartTap) {
  load();
  const std::size_t pads = player().spawnedObje.size();
  landOn(fresh(player(), 1));
  run(2);
  EXPECT_EQ(player().scoreInt, 0);
  EXPECT_EQ(player().spawnedObje.size(), pads);
  EXPECT_EQ(fresh(player(), 1).tag(), "splash");
}

struct FallCase {
  int stored, scored, best;
};

class SplashFall : public SplashGame, public ::testing::WithParamInterface<FallCase> {};

// The ball at exactly -0.89 is gone: the game-over screen holds the final
// score and the best, stored only when beaten, and one interstitial is asked.
TEST_P(SplashFall, TheFallEndsTheGameAndKeepsTheBest) {
  const FallCase c = GetParam();
  store().setInt("highScore", c.stored);
  load();
  start();
  body().setUseGravity(false);
  for (int i = 0; i < c.scored; ++i) {
    landOn(player().spawnedObje.at(std::size_t(i)));
    run(1);
  }
  body().setVelocity(glm::vec3(0.0f));
  ball().setPosition({10.0f, playerScript::kFallY, 0.0f});  // clear of the pads
  run(1);
  EXPECT_FALSE(ball().alive());
  EXPECT_TRUE(active("gameOverMenu"));
  EXPECT_FALSE(active("gameMenu"));
  EXPECT_FALSE(camera().getComponent<followCamera>()->enabled());
  EXPECT_TRUE(engine.world().find("gameTexture(Clone)"));
  EXPECT_EQ(store().getInt("highScore"), c.best);
  EXPECT_EQ(engine.world().find("Canvas").findChild("gameOverMenu/Card/score").getComponent<Text>()->text,
            std::to_string(c.scored));
  EXPECT_EQ(engine.world().find("Canvas").findChild("gameOverMenu/Card/Hscore").getComponent<Text>()->text,
            std::to_string(c.best));
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
  // The camera stays where it was.
  const glm::vec3 at = camera().position();
  run(30);
  EXPECT_EQ(camera().position(), at);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
}

INSTANTIATE_TEST_SUITE_P(Best, SplashFall,
                         ::testing::Values(FallCase{0, 2, 2}, FallCase{5, 2, 5}, FallCase{2, 2, 2}, FallCase{1, 3, 3}));

TEST_F(SplashGame, WithEditorModeTheFallAsksForNoInterstitial) {
  Service::EditorMode = true;
  load();
  start();
  ball().setPosition({10.0f, -2.0f, 0.0f});
  run(1);
  EXPECT_TRUE(active("gameOverMenu"));
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 0);
}

TEST_F(SplashGame, ACoinPickedUpCountsAndTheTitleShowsTheTotal) {
  store().setInt("totalCoins", 4);
  load();
  start();
  GameObject c = instantiate(player().coin, {0.0f, -0.4f, 2.0f}, glm::quat(1, 0, 0, 0));
  c.setActive(true);
  c.setName("coin");
  player().onTriggerBegin(Contact{c});
  run(1);
  EXPECT_FALSE(c.alive());
  EXPECT_EQ(store().getInt("totalCoins"), 5);
  // Something else entered is no coin.
  player().onTriggerBegin(Contact{player().spawnedObje[1]});
  EXPECT_EQ(store().getInt("totalCoins"), 5);
  load();
  EXPECT_EQ(engine.world().find("Canvas").findChild("mainMenu/Coins/CoinsText").getComponent<Text>()->text, "5");
}

}  // namespace
}  // namespace splash_test
