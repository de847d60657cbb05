// A maze level in an engine in-process: the air timer and the loss, the goal
// and the win, the gravity of the board, the tilt's limits, the diamonds, the
// camera at rest and following, and the level select built from the stored
// wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content.h"
#include "maze/lift.h"
#include "maze/ls_canvas.h"
#include "maze/mouse_rotation.h"
#include "maze/pickups.h"
#include "maze/q_ball_movement.h"
#include "maze/q_button_canvas.h"
#include "maze/qsoundplay.h"
#include "maze/take_screen_shot.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics/install.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace {

using namespace bg;

// Each test gets a fresh fixture, and so its own engine, with physics, the UI raycaster, audio and
// the game's content installed before a scene is loaded. A test loads a scene, steps it frame by
// frame on the test's own thread, and then reads the result from components, the key-value store
// or the log of host calls. Handlers such as onTriggerBegin are sometimes called directly, which
// fixes the moment of the touch without steering the ball there.
class MazeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installPhysics(engine);
    installUiRaycaster(engine);
    engine.addSubsystem(std::make_unique<AudioSystem>());
    registerContent(engine);
  }
  // The default of 30 frames is half a second, time for the ball to come to rest on the board;
  // tests that look at the first frames pass less. A failed ASSERT_TRUE leaves only this helper,
  // so the calling test still runs on.
  void load(const std::string& scene, int settle = 30) {
    ASSERT_TRUE(engine.loadScene(scene));
    frames(settle);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  // Counts sixty frames to the second. The added 0.5 rounds to the nearest frame, so a product
  // that lands just under a whole number does not lose one: 0.85 s gives 51 frames.
  void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
  // Inactive objects are searched too, which the closed win and lose panels need. A missing name
  // throws from at(0) and fails the test there.
  GameObject find(std::string_view name) { return engine.world().findAllByName(name, true).at(0); }
  QButtonCanvas& screen() { return *QButtonCanvas::instance; }
  // The log is counted from the engine's start, so an expected 1 means once in the whole test, not
  // once since the last check.
  int hostCalls(std::string_view method) {
    int n = 0;
    for (const HostCall& c : engine.host().calls()) n += c.method == method;
    return n;
  }
  // Takes the ball off the board, to fall beside it.
  void throwBallOff() {
    GameObject ball = find("Sphere");
    ball.setParent({}, true);
    ball.setPosition({0.0f, 2.0f, 200.0f});
    // Any speed left from rolling is dropped, so the fall starts from rest in every test.
    ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
  }

  Engine engine;
};

// The checks straddle the two-second limit of 120 frames: 60 + 51 = 111 frames are not yet a loss,
// and 18 more make 129, which is. The three seconds afterwards show that the loss is not handled
// again, and the missing key "1" that no win was stored.
TEST_F(MazeTest, TwoSecondsInTheAirLoseTheLevelOnceAndFreezeIt) {
  load("1");
  EXPECT_EQ(Physics3D::gravity(engine), glm::vec3(0.0f, -100.0f, 0.0f)) << "the ball rests on the board";
  throwBallOff();
  seconds(1.0);
  EXPECT_EQ(Physics3D::gravity(engine), glm::vec3(0.0f, -29.43f, 0.0f)) << "off the board";
  EXPECT_FALSE(screen().lose);
  seconds(0.85);
  EXPECT_FALSE(screen().lose);
  EXPECT_FALSE(find("LosePanel").activeSelf());
  seconds(0.3);
  EXPECT_TRUE(screen().lose);
  EXPECT_TRUE(find("LosePanel").activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
  seconds(3.0);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
  EXPECT_FALSE(engine.store().hasKey("1"));
}

TEST_F(MazeTest, AContactResetsTheAirTimer) {
  load("1");
  throwBallOff();
  seconds(1.5);
  QBallMovement& ball = *QBallMovement::instance;
  EXPECT_TRUE(ball.inAir);
  // Called by hand with an empty contact, because the ball is falling far from anything that could
  // touch it.
  ball.onContactStay({});  // a touch of anything, as a wall's
  EXPECT_EQ(ball.timer, 0.0f);
  // Physics reports no end for a contact it never made, so the test ends it itself. The two
  // stretches of 1.5 s add up to 3 s without a loss; only the last 0.6 s brings the second one to
  // 2.1 s.
  ball.onContactEnd({});
  seconds(1.5);
  EXPECT_FALSE(screen().lose) << "only one unbroken stretch of two seconds loses";
  seconds(0.6);
  EXPECT_TRUE(screen().lose);
}

TEST_F(MazeTest, TheGoalTakesTheBallAndTheWinPanelFollowsTwoSecondsLater) {
  load("1");
  GameObject ball = find("Sphere");
  const glm::vec3 cup = find("Goal").position();
  ball.setParent({}, true);
  // Placed just above the cup without speed, the ball drops in by itself, so the real trigger is
  // tested.
  ball.setPosition(cup + glm::vec3(0.0f, 0.3f, 0.0f));
  ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
  frames(30);
  ASSERT_FALSE(ball.alive()) << "the ball bursts in the cup";
  EXPECT_TRUE(screen().win);
  // The win is stored under the level's number, the key from which the level select opens the next
  // button.
  EXPECT_EQ(engine.store().getInt("1"), 1);
  EXPECT_FALSE(find("WinPanel").activeSelf());
  EXPECT_FALSE(Qsoundplay::instance->onsound) << "the win sound started";
  const std::vector<GameObject> bursts = engine.world().findAllByName("Confetti(Clone)", false);
  ASSERT_EQ(bursts.size(), 1u);
  // The burst goes up out of the cup, over the board, not sideways under it.
  const auto* burst = bursts[0].getComponentInChildren<ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  // An empty list would make the average below divide by zero.
  ASSERT_FALSE(burst->particles().empty());
  float height = 0.0f;
  for (const Particle& p : burst->particles()) height += p.position.y;
  // The average height is compared, so a few stray particles do not decide. A burst going sideways
  // would stay near the cup's own height and miss the margin of 2.
  EXPECT_GT(height / float(burst->particles().size()), cup.y + 2.0f);
  seconds(1.4);
  EXPECT_FALSE(find("WinPanel").activeSelf());
  // By now 30 + 84 + 24 = 138 frames have passed since the ball was placed. With a delay of 120
  // frames, the win itself must have come within about the first 18.
  seconds(0.4);
  EXPECT_TRUE(find("WinPanel").activeSelf());
  seconds(2.0);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1) << "one interstitial per visit";
  EXPECT_EQ(engine.world().findAllByName("Confetti(Clone)", false).size(), 0u) << "the burst is cleared";
}

// The ball settles a hair below where it is put; the camera must not creep
// after it for a minute (the window would draw the whole board every frame),
// yet it follows the ball when the ball rolls.
TEST_F(MazeTest, TheCameraRestsWhileTheBallRestsAndFollowsWhenItMoves) {
  // Twice the usual settling time, so that the camera as well as the ball has come to rest before
  // its position is noted.
  load("1", 60);
  GameObject camera = find("Main Camera");
  const glm::vec3 rest = camera.position();
  frames(120);
  // The comparison is exact on purpose: even a creep too small to see would fail it.
  EXPECT_EQ(camera.position(), rest) << "the camera moved while nothing else did";
  GameObject ball = find("Sphere");
  ball.setPosition(ball.position() + glm::vec3(0.0f, 0.0f, 2.0f));
  frames(30);
  EXPECT_GT(camera.position().z, rest.z + 0.01f) << "the camera follows the ball";
}

TEST_F(MazeTest, TheBoardTiltsOnlyUnderTheBallAndStaysWithinItsLimits) {
  load("1");
  GameObject board = find("Board");
  auto& tilt = *board.getComponent<MouseRotation>();
  ASSERT_TRUE(tilt.collided);
  // A long drag right tilts about x up to the limit, never past it, and never turns the yaw.
  engine.input().queue({InputEvent::Kind::PointerDown, 0, {100, 600}, Key::Space});
  frames(1);
  // Thirty moves of 20 carry the pointer from x = 100 to x = 700, one move a frame.
  for (int i = 1; i <= 30; ++i) {
    engine.input().queue({InputEvent::Kind::PointerMove, 0, {100.0f + 20.0f * float(i), 600.0f}, Key::Space});
    frames(1);
  }
  glm::vec3 a = board.eulerAngles();
  EXPECT_NEAR(a.x, 25.0f, 0.01f);
  EXPECT_NEAR(a.y, 0.0f, 0.01f);
  engine.input().queue({InputEvent::Kind::PointerUp, 0, {700, 600}, Key::Space});
  frames(1);
  // With the ball in the air a drag does nothing, and the clamps still hold.
  throwBallOff();
  // The contact needs a few frames to end before the board counts as untouched.
  frames(3);
  ASSERT_FALSE(tilt.collided);
  // Set straight past the limits: 300 degrees is -60 and is clamped to -25, read back as 335, and
  // the yaw of 40 returns to 0. The 10 about z is within its limit and must survive the drag
  // unchanged.
  board.setEulerAngles({300.0f, 40.0f, 10.0f});
  engine.input().queue({InputEvent::Kind::PointerDown, 0, {100, 600}, Key::Space});
  frames(1);
  engine.input().queue({InputEvent::Kind::PointerMove, 0, {400, 900}, Key::Space});
  frames(1);
  a = board.eulerAngles();
  EXPECT_NEAR(a.x, 335.0f, 0.01f);  // -25
  EXPECT_NEAR(a.y, 0.0f, 0.01f);
  EXPECT_NEAR(a.z, 10.0f, 0.01f);
}

TEST_F(MazeTest, ADiamondCountsOnceForTheBallAboutAThirdOfASecondAfterTheTouch) {
  load("4");
  GameObject diamond = find("Diamond 1");
  // This reference points into the diamond, so it may be used only until the diamond is destroyed;
  // the last check asks the handle instead.
  auto& pickup = *diamond.getComponent<QGetDiamond>();
  GameObject other = engine.world().create("Cube");
  other.setTag("Player");
  pickup.onTriggerBegin({other});
  EXPECT_FALSE(pickup.taken) << "tagged Player but not the ball";
  GameObject ball = find("Sphere");
  pickup.onTriggerBegin({ball});
  // A second touch during the pickup must not add a second coin; the stored total of 1 below
  // proves it.
  pickup.onTriggerBegin({ball});
  EXPECT_TRUE(find("getDiamondsound").activeSelf());
  frames(12);
  EXPECT_FALSE(engine.store().hasKey("diamondCoins")) << "counted when the diamond vanishes";
  // The coin is counted between frame 12 (0.2 s) and frame 22 (about 0.37 s) after the touch.
  frames(10);
  EXPECT_EQ(engine.store().getInt("diamondCoins"), 1);
  EXPECT_EQ(find("CoinShowText").getComponent<Text>()->text, "1");
  EXPECT_FALSE(diamond.alive());
}

TEST_F(MazeTest, ALossFreezesARunningPickup) {
  load("4");
  find("Diamond 1").getComponent<QGetDiamond>()->onTriggerBegin({find("Sphere")});
  screen().OnLose();
  // Far more than the 22 frames within which an unfrozen pickup is counted.
  seconds(2.0);
  EXPECT_FALSE(engine.store().hasKey("diamondCoins"));
}

// Button k stands for level k + 1 and opens when key k is stored; button 0 is always open. Wins of
// 1, 2 and 3 therefore open buttons 0 to 3, four in all.
TEST_F(MazeTest, TheLevelSelectOpensTheLevelAfterEachWin) {
  struct Case {
    std::vector<int> won;
    int open;  // buttons open, from the first
  } cases[] = {{{}, 1}, {{1}, 2}, {{1, 2, 3}, 4}, {{5}, 1}};
  for (const Case& c : cases) {
    // Wins of the previous case would otherwise keep their buttons open.
    engine.store().deleteAll();
    for (int n : c.won) engine.store().setInt(std::to_string(n), 1);
    load("LevelSelection", 2);
    LSCanvas& select = *engine.world().findComponent<LSCanvas>();
    ASSERT_EQ(select.levels.size(), 50u);
    for (std::size_t k = 0; k < 7; ++k) {
      GameObject b = select.levels[k];
      // Winning level 5 alone opens button 5 (level 6), as the keys say.
      const bool open = int(k) < c.open || (c.won == std::vector<int>{5} && k == 5);
      SCOPED_TRACE("button " + std::to_string(k));
      EXPECT_EQ(b.getComponent<Button>()->interactable, open);
      EXPECT_EQ(b.getComponentInChildren<Text>(true)->text, open ? std::to_string(k + 1) : "");
      EXPECT_EQ(b.getComponent<Image>()->sprite.name, open ? "unlocked" : "locked");
    }
  }
}

TEST_F(MazeTest, ThePageStripSlidesAShareOfTheWayEachFrame) {
  // Stored before the load, since the scene takes its starting page from this key.
  engine.store().setInt("PageNumber", 2);
  load("LevelSelection", 1);
  LSCanvas& select = *engine.world().findComponent<LSCanvas>();
  EXPECT_EQ(select.pageNumber, 2);
  const float before = select.levelPage->anchoredPosition.x;
  frames(1);
  // Read after the frame, so it is the share that frame used. At a sixtieth of a second it is
  // about 0.167: from 0 the strip would move about 333 towards -2000.
  const float t = engine.time().deltaTime() * 10.0f;
  EXPECT_NEAR(select.levelPage->anchoredPosition.x, before + (-2000.0f - before) * t, 0.5f);
  seconds(2.0);
  EXPECT_NEAR(select.levelPage->anchoredPosition.x, -2000.0f, 0.5f);
  // Slow frames (frame time x 10 at 1 or more) snap to the page.
  select.transitionSpeed = 100.0f;
  select.NextButton();
  frames(1);
  // Page p rests at -2000 x (p - 1), so page 3 is at -4000. At speed 100 the share would be about
  // 1.67 and carry the strip to about -5333 if it were not held at 1.
  EXPECT_FLOAT_EQ(select.levelPage->anchoredPosition.x, -4000.0f);
}

TEST_F(MazeTest, TheScreenshotKeyNumbersEachPressFromZero) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "maze-shots";
  ::setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
  load("MainMenu1", 2);
  EXPECT_FALSE(engine.store().hasKey("number"));
  for (int press = 1; press <= 2; ++press) {
    engine.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::G});
    frames(1);
    // The key must come up again, or the next KeyDown would not be a new press.
    engine.input().queue({InputEvent::Kind::KeyUp, 0, {}, Key::G});
    frames(1);
    EXPECT_EQ(engine.store().getInt("number"), press);
  }
  EXPECT_EQ(find("takeScreenShot").getComponent<takeScreenShot>()->resolution, "720X1280");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "BallGames"));
  EXPECT_EQ(mazeScreenshotName("BallGames", "1080X1920", 4), "BallGames_ScreenShot-1080X1920-4.png");
  std::filesystem::remove_all(folder);
}

TEST_F(MazeTest, ALiftStartsASecondAfterTheBallFirstTouchesItAndRidesOn) {
  load("20", 2);
  GameObject lift = find("Lift 1");
  auto& l = *lift.getComponent<Lift>();
  auto& ride = *lift.getComponent<Animator>();
  const glm::vec3 start = lift.localPosition();
  seconds(2.0);
  EXPECT_FALSE(ride.enabled()) << "nobody on it";
  EXPECT_EQ(lift.localPosition(), start);
  l.onTriggerBegin({find("Sphere")});
  seconds(0.9);
  EXPECT_FALSE(ride.enabled());
  EXPECT_EQ(lift.localPosition(), start);
  l.onTriggerEnd({find("Sphere")});  // the ball has gone again: the count goes on
  // 54 + 12 = 66 frames since the touch, just past the one-second wait.
  seconds(0.2);
  EXPECT_TRUE(ride.enabled());
  seconds(0.5);
  EXPECT_GT(glm::length(lift.localPosition() - start), 0.5f);
  seconds(3.0);
  EXPECT_GE(ride.normalizedTime(), 1.0f) << "it stays at the end of its lane";
}

// The win and lose cards offer each choice once, the last level's too (its
// "next" leads to the levels, so no second button says "levels").
TEST_F(MazeTest, TheLevelCardsOfferEachChoiceOnce) {
  for (const char* level : {"1", "50"}) {
    load(level, 1);
    for (const char* panel : {"WinPanel", "LosePanel"}) {
      std::vector<std::string> labels;
      // Children without a button or a labelled text are passed over, so only the choices are
      // collected.
      for (GameObject b : find(panel).findChild("Card").children())
        if (b.getComponent<Button>())
          if (GameObject label = b.findChild("Label"))
            if (const Text* t = label.getComponent<Text>()) labels.push_back(t->text);
      EXPECT_EQ(labels.size(), std::string(level) == "50" && std::string(panel) == "WinPanel" ? 2u : 3u) << level << " " << panel;
      // Sorting brings equal labels side by side, where adjacent_find can see them; a result of
      // end() means no label occurs twice.
      std::vector<std::string> sorted = labels;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << level << " " << panel;
    }
  }
}

}  // namespace
