// The characters: the fresh install's eye character, a saved selection, a
// saved name that no character carries, the eye's blink and turn, and the hop
// animation.
#include "hop_fixture.h"
#include "hop/characters_ctrl.h"
#include "hop/eye.h"
#include "platform/animator.h"

namespace hop_test {
namespace {

GameObject characterNamed(Engine& e, const char* name) { return e.world().find("Characters").findChild(name); }

TEST_F(HopGame, AFreshInstallPlaysTheEyeCharacterThroughItsBody) {
  play();
  EXPECT_EQ(store().getString("SelectedCharacter"), "MovedEye");
  EXPECT_EQ(store().getInt("IsEarnedMovedEye"), 1);
  EXPECT_EQ(game().Player.name(), "Body");
  EXPECT_EQ(game().Player.parent().name(), "MovedEye");
  EXPECT_TRUE(game().Player.getComponent<Eye>()->enabled());
  // Every character exists, exactly one shows, each named as its template.
  GameObject all = engine.world().find("Characters");
  ASSERT_EQ(all.childCount(), 4u);
  int shown = 0;
  for (GameObject c : all.children()) shown += c.activeSelf();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(all.child(0).name(), "MovedEye");
}

TEST_F(HopGame, ASavedSelectionPlaysThatCharacter) {
  store().setString("SelectedCharacter", "HeartBall");
  play();
  EXPECT_EQ(game().Player, characterNamed(engine, "HeartBall"));
  EXPECT_TRUE(game().Player.activeSelf());
  EXPECT_FALSE(characterNamed(engine, "MovedEye").activeSelf());
  EXPECT_FALSE(store().hasKey("IsEarnedMovedEye"));
}

TEST_F(HopGame, ASavedNameOfNoCharacterFallsBackToTheStartingOne) {
  store().setString("SelectedCharacter", "RetiredBall");
  play(2);
  EXPECT_EQ(store().getString("SelectedCharacter"), "MovedEye");
  ASSERT_TRUE(game().Player);
  EXPECT_EQ(game().Player.name(), "Body");
  player().Movement();  // the game plays
  EXPECT_EQ(player().tapCount, 1);
}

TEST_F(HopGame, TheEyeBlinksAtAHopThenTurnsFromWhereItIsNow) {
  play();
  Eye& eye = *game().Player.getComponent<Eye>();
  player().Movement();
  EXPECT_FALSE(eye.eyeContainer.activeSelf());
  seconds(0.1f);
  EXPECT_TRUE(eye.eyeContainer.activeSelf());
  const float firstTarget = eye.targetZ;
  EXPECT_NEAR(std::fmod(firstTarget + 360.0f, 360.0f), 360.0f - eye.stepAngle, 0.5f);
  // A quick second hop turns from the container's angle now, so by less than a full step.
  player().Movement();
  seconds(0.1f);
  EXPECT_GT(eye.targetZ, firstTarget - eye.stepAngle - 360.0f);
  const glm::vec3 p = game().Player.position();
  EXPECT_FLOAT_EQ(eye.eyeContainer.position().x, p.x);
  // A crossing centres the eye; the game over hides it.
  enter(circlePart(0, "AboveCircle"));
  enter(circlePart(0, "UnderCircle"));
  EXPECT_EQ(eye.eye.localPosition().x, 0.0f);
  player().GameOver();
  EXPECT_FALSE(eye.eyeContainer.activeSelf());
}

TEST_F(HopGame, TheHopBoolIsTrueForOneFrame) {
  store().setString("SelectedCharacter", "StarBall");
  play();
  Animator& anim = *game().Player.getComponent<Animator>();
  player().Movement();
  EXPECT_TRUE(anim.getBool("IsHop"));
  run(1);
  EXPECT_FALSE(anim.getBool("IsHop"));
}

}  // namespace
}  // namespace hop_test
