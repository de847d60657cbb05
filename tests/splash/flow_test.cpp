// The screens around the ball: the title and its start tap, the random start,
// the follow camera, the back key, the retry counter, the sound switch, and the
// time scale that the game leaves behind.
#include <set>

#include "platform/ui_layout.h"
#include "shell/plumio_mainmenu.h"
#include "splash_fixture.h"

namespace splash_test {
namespace {

// Drives the real "game2" scene through title, play, fall and exit, by queued taps or by direct
// calls on the camera's components, and reads the result from the panels, the store and the time
// scale. load() ends on the title and start() moves on to play, so a test calls them in that
// order. A scene change shows only after further frames, hence the run() between an act and its
// check. Components are looked up again after each load.
class SplashFlow : public SplashGame {
 protected:
  // Maps the centre of the element's rectangle through its toScreen matrix, giving the point that
  // tapAt() takes. The layout is computed for a 720 by 1280 screen. A failed lookup is reported,
  // but the function still returns a point.
  glm::vec2 whereIs(std::string_view path) {
    UiElement e;
    GameObject o = engine.world().find("Canvas").findChild(path);
    EXPECT_TRUE(findUiElement(engine.world(), {720.0f, 1280.0f}, o, e)) << path;
    return glm::vec2(e.toScreen * glm::vec4(e.rect.center(), 0.0f, 1.0f));
  }
  tapToPlay& title() { return *camera().getComponent<tapToPlay>(); }
  std::string scene() { return engine.scenes().activeName(); }
  // Calls the exit handler directly instead of queueing a key, then runs one frame so that a scene
  // change it asked for can take place.
  void back() {
    camera().getComponent<Service>()->GameExit();
    run(1);
  }
};

TEST_F(SplashFlow, TheTitleWaitsATapOnAButtonDoesNotStartAndATapElsewhereDoes) {
  load();
  EXPECT_TRUE(active("mainMenu"));
  EXPECT_FALSE(active("gameMenu"));
  EXPECT_FALSE(active("gameOverMenu"));
  EXPECT_TRUE(active("backgame"));
  EXPECT_EQ(engine.world().find("Canvas").findChild("mainMenu/gameName").getComponent<Text>()->text, "Zorbalo");
  const glm::vec3 waiting = ball().position();
  tapAt(whereIs("mainMenu/soundSwitch"));
  run(1);
  EXPECT_TRUE(title().enabled());
  EXPECT_FALSE(player().enabled());
  EXPECT_TRUE(active("mainMenu"));
  EXPECT_EQ(store().getInt("sound"), 1);  // the switch itself answered
  seconds(1);
  EXPECT_NEAR(ball().position().y, waiting.y, 0.06f);  // settled on the pad, not thrown
  start();
  EXPECT_FALSE(title().enabled());
  EXPECT_TRUE(player().enabled());
  EXPECT_TRUE(camera().getComponent<followCamera>()->enabled());
  EXPECT_FALSE(active("mainMenu"));
  EXPECT_TRUE(active("gameMenu"));
  EXPECT_FALSE(active("backgame"));
  EXPECT_GT(body().velocity().y, 10.0f);
}

TEST_F(SplashFlow, TheRandomStartTurnsTheCameraAndTheTrackToOneSide) {
  std::set<float> sides;
  // Twelve seeds give the draw room to reach both sides, which the size check after the loop
  // demands.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine.random().reseed(seed);
    // Loads without the fixture's load(), because randomState must be set before the first frame,
    // which consumes it and clears the flag.
    ASSERT_TRUE(engine.loadScene("game2"));
    title().randomState = true;
    run(1);
    EXPECT_FALSE(title().randomState);
    const glm::vec3 at = camera().position();
    const bool left = title().random == 1;
    EXPECT_EQ(at, glm::vec3(left ? 6.5f : -6.5f, 0.0f, -6.5f));
    EXPECT_NEAR(camera().localEulerAngles().y, left ? 315.0f : 45.0f, 1e-3f);
    EXPECT_EQ(player().spawnedObje[2].name(), left ? "left" : "right");
    // Exact floats work as set keys here, since x was just compared with 6.5 and -6.5 exactly.
    sides.insert(at.x);
    // The first followed frame lifts the camera to 7 and keeps its side.
    start();
    EXPECT_FLOAT_EQ(camera().position().y, 7.0f);
    EXPECT_NEAR(camera().position().x - ball().position().x, at.x, 0.01f);
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(SplashFlow, TheCameraFollowsTheBallAtOneHeight) {
  load();
  // Only x and z of this offset are used later: the height is pinned at 7, so the ball's hops must
  // not move the camera up or down.
  const glm::vec3 offset = camera().position() - ball().position();
  start();
  for (int i = 0; i < 40; ++i) {
    run(1);
    const glm::vec3 c = camera().position(), b = ball().position();
    EXPECT_FLOAT_EQ(c.y, 7.0f);
    EXPECT_NEAR(c.x - b.x, offset.x, 1e-3f);
    EXPECT_NEAR(c.z - b.z, offset.z, 1e-3f);
  }
}

TEST_F(SplashFlow, TheBackKeyLeavesTheTitleForTheHubDoesNothingInPlayAndRestartsAfterTheFall) {
  load();
  back();
  EXPECT_EQ(scene(), "Mainmenu");
  load();
  start();
  back();
  EXPECT_EQ(scene(), "game2");
  EXPECT_TRUE(player().enabled());
  // Stops the hop first, so that the ball stays below the fall height, and moves it to x 10, away
  // from the pads.
  body().setVelocity(glm::vec3(0.0f));
  ball().setPosition({10.0f, -1.0f, 0.0f});
  run(1);
  ASSERT_TRUE(active("gameOverMenu"));
  back();
  run(1);
  EXPECT_EQ(scene(), "game2");
  // The scene name is "game2" before and after the restart, so the title showing again is what
  // proves the reload.
  EXPECT_TRUE(active("mainMenu"));
  EXPECT_FALSE(active("gameOverMenu"));
}

TEST_F(SplashFlow, TheRetryCounterCountsRetriesAndWrapsAtFive) {
  // The store lives on between rounds. The fifth retry stores 5, which the reloaded scene turns
  // into 0, and the sixth counts from there to 1.
  for (int expected : {1, 2, 3, 4, 0, 1}) {
    load();
    ui().retry();
    run(1);  // the reload
    run(1);  // its first frame wraps a stored 5
    EXPECT_EQ(store().getInt("ads"), expected);
    EXPECT_EQ(scene(), "game2");
  }
}

TEST_F(SplashFlow, TheSoundSwitchMutesTheGamesSounds) {
  load();
  // This reference belongs to the camera of the current load, so the source is fetched again after
  // the next one.
  AudioSource& source = *camera().getComponent<AudioSource>();
  EXPECT_FALSE(source.mute);
  ui().soundSwitch();
  run(1);
  EXPECT_TRUE(source.mute);
  EXPECT_EQ(store().getInt("sound"), 1);
  load();  // kept across visits
  EXPECT_TRUE(camera().getComponent<AudioSource>()->mute);
  ui().soundSwitch();
  run(1);
  EXPECT_FALSE(camera().getComponent<AudioSource>()->mute);
}

// The game's time scales are global: whichever way the player leaves, the next
// scene runs at 1, the hub and the hop game after it.
TEST_F(SplashFlow, LeavingTheGameLeavesNoOtherSceneSlowOrFast) {
  load();
  start();
  // A tap counts only after a landing, so this one arms the tap that raises the scale from 0.8 to
  // 1.2.
  landOn(player().spawnedObje[0]);
  run(1);
  tap();
  ASSERT_FLOAT_EQ(timeScale(), 1.2f);
  // Leaves straight through the scene manager, without any of the game's own buttons, so the reset
  // cannot depend on a button's handler.
  engine.scenes().load("Mainmenu");
  run(2);
  EXPECT_EQ(scene(), "Mainmenu");
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  GameObject hubCamera = engine.world().find("Main Camera");
  hubCamera.getComponent<plumioMainmenu>()->BallSplash();
  run(2);
  ASSERT_EQ(scene(), "game2");
  start();
  EXPECT_FLOAT_EQ(timeScale(), 0.8f);
  // The second way out is a fall followed by the game-over screen's return, this time from the
  // slow scale of 0.8.
  body().setVelocity(glm::vec3(0.0f));
  ball().setPosition({10.0f, -1.0f, 0.0f});
  run(1);
  ui().turnback();
  run(2);
  EXPECT_EQ(scene(), "Mainmenu");
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  engine.world().find("Main Camera").getComponent<plumioMainmenu>()->BallPass();
  run(2);
  EXPECT_EQ(scene(), "game3");
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace splash_test
