// The manager: the countdown and time-up, the best distance, the catch, the
// reward buttons, one registered manager, and the music across reloads.
#include <optional>

#include "roadball/bg_music.h"
#include "roadball_fixture.h"
#include "shell/global_value.h"

namespace roadball_test {
namespace {

// Frames of 0.02 s, for the countdown's last frame.
class RoadBallSlowFrames : public RoadBallTest {
 protected:
  // seconds() counts 60 frames to the second, which is wrong at this frame length, so these tests
  // count frames: 100 of them make two seconds.
  RoadBallSlowFrames() : RoadBallTest(0.02) {}
};

TEST_F(RoadBallSlowFrames, TheLastFrameOfTheCountdownOpensTheTimeUpScreenAtOnce) {
  loadGame();
  play();
  // Less than one frame of 0.02, so the next frame takes it to -0.01, which is shown as 0s.
  manager().TimeToPlay = 0.01f;
  frames(1);
  EXPECT_EQ(text("TimeRemaining"), "时间：0s");
  EXPECT_TRUE(manager().gameOver);
  EXPECT_TRUE(object("GameManager/InGameUI/TimeUp").activeSelf());
  EXPECT_FALSE(object("GameManager/InGameUI/HUD").activeSelf());
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
  // Two seconds later the screen shows again with the best distance, and asks again.
  frames(99);
  // 100 frames have run since play(), right at the two-second mark; the second request has not
  // come yet.
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
  EXPECT_EQ(text("HighScore"), "");
  // Two frames more, 2.04 s in all, are past the mark.
  frames(2);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 2);
  EXPECT_EQ(text("HighScore"), "0米");  // a fresh install, distance 0
  // A distance of 0 does not beat a missing best, which counts as 0, so the key stays unwritten.
  EXPECT_FALSE(engine.store().hasKey("High"));
}

TEST_F(RoadBallTest, TheBestDistanceIsStoredRoundedHalvesToEven) {
  struct Case {
    float distance;
    std::optional<int> before;
    int after;
  };
  // The unrounded distance is compared and the rounded one stored. 2.5 beats 2 but is stored as 2,
  // 3.5 becomes 4, and 0.4 beats a missing best and is stored as 0. 7 against 9 changes nothing.
  const Case cases[] = {{2.5f, 2, 2}, {3.5f, 3, 4}, {3.0f, 3, 3}, {1.2f, std::nullopt, 1}, {0.4f, std::nullopt, 0}, {7.0f, 9, 9}};
  loadGame();
  for (const Case& c : cases) {
    // Each case starts without the best that the case before it stored.
    engine.store().deleteKey("High");
    if (c.before) engine.store().setInt("High", *c.before);
    manager().distanceReavel = c.distance;
    manager().ShowUI();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine.store().getInt("High", -1), c.after) << c.distance;
    EXPECT_EQ(text("HighScore"), std::to_string(c.after) + "米") << c.distance;
  }
  // Not above the best (nor above a missing one): nothing is written.
  engine.store().deleteKey("High");
  manager().distanceReavel = 0.0f;
  manager().CheckHighScore();
  EXPECT_FALSE(engine.store().hasKey("High"));
}

TEST_F(RoadBallTest, ACatchFreezesTheCountdownAndShowsTheTimeUpScreenTwoSecondsLater) {
  loadGame();
  play();
  seconds(1.0f);
  // Sets the flag that a catch sets, without needing a chaser.
  manager().gameOver = true;
  const float left = manager().TimeToPlay;
  const std::string shown = text("TimeRemaining");
  // The game state has already left play, but the HUD stays up until the delay is over.
  frames(2);
  EXPECT_EQ(manager().gameState, BGameManager::GameState::None);
  EXPECT_TRUE(object("GameManager/InGameUI/HUD").activeSelf());
  EXPECT_FALSE(object("GameManager/InGameUI/TimeUp").activeSelf());
  // 114 frames after the first two make 116, just short of the 120 in two seconds.
  seconds(1.9f);
  // Compared exactly, because a frozen countdown is not touched at all.
  EXPECT_EQ(manager().TimeToPlay, left);
  EXPECT_EQ(text("TimeRemaining"), shown);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 0);
  // 12 frames more make 128, past the two seconds.
  seconds(0.2f);
  EXPECT_TRUE(object("GameManager/InGameUI/TimeUp").activeSelf());
  EXPECT_FALSE(object("GameManager/InGameUI/HUD").activeSelf());
  seconds(3.0f);
  // A catch asks for the ad once, whereas a countdown that runs out asks a second time two seconds
  // later.
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
}

TEST_F(RoadBallTest, NothingRunsWhileTheMenuShows) {
  loadGame();
  const float left = manager().TimeToPlay;
  const glm::vec3 car = object("Town/RoadX-30/Car0_Level3").localPosition();
  // Three seconds would be plenty for the countdown, the cars or the chaser to show a change.
  seconds(3.0f);
  EXPECT_EQ(manager().TimeToPlay, left);
  EXPECT_EQ(object("Town/RoadX-30/Car0_Level3").localPosition(), car);
  EXPECT_EQ(object("Town/Enemy1").localScale(), glm::vec3(0.0f));
  play();
  EXPECT_TRUE(object("GameManager/InGameUI/Menu").activeSelf() == false);
  EXPECT_TRUE(object("GameManager/InGameUI/HUD/Scroll").activeSelf());
  // The scroll hint goes about two seconds after the start; 126 frames are just past that.
  seconds(2.1f);
  EXPECT_FALSE(object("GameManager/InGameUI/HUD/Scroll").activeSelf());
  EXPECT_LT(manager().TimeToPlay, left - 2.0f);
}

TEST_F(RoadBallTest, RewardButtonsFollowTheHostSwitches) {
  // The switches go into the store before the scene loads, so the buttons come up with them
  // already in place.
  GlobalValue::setVideoAppear(engine.store(), 0);
  GlobalValue::setCommentAppear(engine.store(), 1);
  loadGame();
  EXPECT_FALSE(object("GameManager/InGameUI/Menu/VideoBtn").activeSelf());
  EXPECT_TRUE(object("GameManager/InGameUI/Menu/CommentBtn").activeSelf());
  ASSERT_TRUE(object("GameManager/InGameUI/Menu/CommentBtn").getComponent<Button>()->press());
  // The fixture sets this to kNoOrder beforehand, so the 1 can only come from the press.
  EXPECT_EQ(Service::order_num2, 1);
  EXPECT_EQ(hostCalls("show_Cm_Dialog"), 1);
}

TEST_F(RoadBallTest, ASecondManagerTakesTheRegistrationAndTheFirstGoes) {
  loadGame();
  GameObject first = object("GameManager");
  // A bare object without the menu and HUD below it; its manager has to cope without them.
  GameObject second = engine.world().create("GameManager2");
  auto& newcomer = second.addComponent<BGameManager>();
  frames(1);
  // The newest manager holds the registration, and the earlier object is gone within one frame.
  EXPECT_EQ(BGameManager::_gameManager.get(), &newcomer);
  EXPECT_FALSE(first.alive());
  // The game goes on with the live manager.
  newcomer.PlayButton();
  frames(3);
  EXPECT_LT(newcomer.TimeToPlay, 60.0f);
}

TEST_F(RoadBallTest, OneMusicPlaysOnAcrossReloadsAndEndsInTheHub) {
  // Starts from "Menu" instead of loadGame(), and the game scene follows by itself within 2.5
  // seconds.
  ASSERT_TRUE(engine.loadScene("Menu"));
  frames(1);
  const std::vector<GameObject> first = engine.world().findAllWithTag(BGMusic::kTag);
  ASSERT_EQ(first.size(), 1u);
  seconds(2.5f);
  ASSERT_EQ(engine.scenes().activeName(), "Game");
  // Each turn checks first and reloads afterwards, so the second turn sees what the first reload
  // left.
  for (int reload = 0; reload < 2; ++reload) {
    const std::vector<GameObject> now = engine.world().findAllWithTag(BGMusic::kTag);
    ASSERT_EQ(now.size(), 1u);
    // It must be the very same object: a new one with the same tag would mean that the music had
    // started over.
    EXPECT_EQ(now[0], first[0]);
    EXPECT_TRUE(now[0].getComponent<AudioSource>()->isPlaying());
    engine.scenes().load("Game");
    frames(2);
  }
  engine.scenes().load("Mainmenu");
  frames(2);
  EXPECT_TRUE(engine.world().findAllWithTag(BGMusic::kTag).empty());
}

TEST_F(RoadBallTest, RestartOpensTheGameAgainAtItsStartMenu) {
  loadGame();
  play();
  // Shorter than one frame, so the countdown runs out in the next one.
  manager().TimeToPlay = 0.001f;
  frames(1);
  ASSERT_TRUE(manager().gameOver);
  // This handle outlives the reload and shows that the old manager really went and was not merely
  // reset.
  GameObject old = object("GameManager");
  ASSERT_TRUE(object("GameManager/InGameUI/TimeUp/Card/RestartGame").getComponent<Button>()->press());
  frames(5);
  EXPECT_FALSE(old.alive());
  // manager() dereferences this handle, so it has to be checked first.
  ASSERT_TRUE(BGameManager::_gameManager);
  EXPECT_TRUE(manager().isMenu);
  EXPECT_FALSE(manager().gameOver);
  EXPECT_TRUE(object("GameManager/InGameUI/Menu").activeSelf());
}

}  // namespace
}  // namespace roadball_test
