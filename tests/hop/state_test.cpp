// The visit's state: the first visit's saved keys, the camera's lead over the
// ball (the start order of GameManager and the player), the hand-over of
// GameManager.instance to the next visit, the game over and EditorMode.
#include "hop/audio_manager.h"
#include "hop/characters_ctrl.h"
#include "hop/color_ctrl.h"
#include "hop/event_manager.h"
#include "hop/hop_bot.h"
#include "hop/move_camera.h"
#include "hop/parallax.h"
#include "hop_fixture.h"
#include "platform/physics/physics2d.h"

namespace hop_test {
namespace {

TEST_F(HopGame, FirstVisitSwitchesSoundOnAndLaterVisitsLeaveThePlayersChoice) {
  play();
  EXPECT_EQ(store().getInt("SessionCount"), 1);
  EXPECT_TRUE(PrefsExtend::GetBool(store(), "IsSoundOn"));
  PrefsExtend::SetBool(store(), "IsSoundOn", false);
  play();
  EXPECT_EQ(store().getInt("SessionCount"), 1);
  EXPECT_FALSE(PrefsExtend::GetBool(store(), "IsSoundOn"));
}

TEST_F(HopGame, AnyStoredSessionCountLeavesBothKeysAlone) {
  store().setInt("SessionCount", 7);
  play();
  EXPECT_EQ(store().getInt("SessionCount"), 7);
  EXPECT_FALSE(store().hasKey("IsSoundOn"));
}

TEST_F(HopGame, TheBallWaitsAtItsSpawnPlaceOneUnitBehindTheCamera) {
  play(30);
  const float cameraX = game().mainCamera.position().x;
  EXPECT_FLOAT_EQ(game().Delta, 1.0f);
  EXPECT_FLOAT_EQ(game().Player.position().x, cameraX - 1.0f);
  EXPECT_FLOAT_EQ(game().Player.position().y, 1.0f);
  EXPECT_TRUE(game().Player.getComponent<Rigidbody2D>()->isKinematic());
}

TEST_F(HopGame, ANewVisitOwnsTheStatics) {
  play();
  const GameManager* first = GameManager::instance.get();
  play();
  ASSERT_TRUE(GameManager::instance);
  EXPECT_NE(GameManager::instance.get(), first);
  EXPECT_EQ(GameManager::instance->gameObject(), keeper());
  EXPECT_EQ(MenuManager::instance->gameObject(), keeper());
}

TEST_F(HopGame, GameOverHidesTheBallStopsTheFollowAsksOneInterstitialAndShakes) {
  play();
  player().Movement();
  run(2);
  GameObject line = looper().ListLinesVertical()[0].child(0);
  touch(line);
  touch(line);  // a second solid in the same step
  EXPECT_TRUE(game().IsGameOver);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
  EXPECT_TRUE(menu().panelEnd.activeSelf());
  EXPECT_FALSE(game().Player.getComponent<SpriteRenderer>()->enabled());
  // The shake runs on the camera and brings it back to rest where it stood.
  auto* follow = game().mainCamera.getComponent<MoveCamera>();
  const glm::vec3 before = game().mainCamera.position();
  run(1);
  EXPECT_NE(game().mainCamera.position().y, before.y);
  EXPECT_EQ(game().mainCamera.position().x, before.x);
  seconds(1.0f);
  EXPECT_FALSE(follow->enabled());
  EXPECT_FLOAT_EQ(game().mainCamera.position().y, before.y);
  // Taps after the game over do nothing.
  const int taps = player().tapCount;
  engine.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::Space});
  run(1);
  EXPECT_EQ(player().tapCount, taps);
}

TEST_F(HopGame, EditorModeEndsTheGameWithoutAnyHostCall) {
  Service::EditorMode = true;
  play();
  const std::size_t before = engine.host().calls().size();
  player().GameOver();
  EXPECT_TRUE(game().IsGameOver);
  EXPECT_EQ(engine.host().calls().size(), before);
  Service::EditorMode = false;
}

}  // namespace
}  // namespace hop_test

namespace hop_test {
namespace {

// A bare "game3" with the components and none of their scene values: the
// logic skips what is missing (a dead or empty handle would stop the
// developer build).
void buildBare(World& w) {
  w.create("Main Camera").addComponent<Service>();
  GameObject keeper = w.create("_ClassKeeper");
  keeper.addComponent<GameManager>();
  keeper.addComponent<CharactersCtrl>();
  keeper.addComponent<Looper>();
  keeper.addComponent<ColorCtrl>();
  keeper.addComponent<MenuManager>();
  keeper.addComponent<Parallax>();
  keeper.addComponent<AudioManager>();
  keeper.addComponent<EventManager>();
  keeper.addComponent<HopBot>();
  GameObject ball = w.create("Ball");
  ball.addComponent<MovePlayer>();
}

TEST_F(HopGame, ASceneWithoutItsObjectsRunsAndEndsWithoutFault) {
  engine.setBotPlays(true);
  engine.scenes().add("HopBare", SceneManager::kNoIndex, buildBare);
  ASSERT_TRUE(engine.loadScene("HopBare"));
  run(3);
  GameObject ball = engine.world().find("Ball");
  MovePlayer& move = *ball.getComponent<MovePlayer>();
  move.Movement();
  MovePlayer::OnScoreUp.raise(3, GameObject());
  MovePlayer::OnLoopItemps.raise();
  move.CircleCross(2, ball);
  move.GameOver();
  MenuManager::instance->BtnCharacterChoose();
  MenuManager::instance->GetWatchVideoOnlock();
  MenuManager::instance->BtnSound();
  run(60);
  EXPECT_TRUE(GameManager::instance->IsGameOver);
}

}  // namespace
}  // namespace hop_test
