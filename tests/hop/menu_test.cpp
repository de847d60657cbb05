// The menus and the economy: the new record, the end panel's labels, the
// unlocking of characters with acorns and with the video, the slots, the
// sound switch.
#include "hop_fixture.h"
#include "hop/audio_manager.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "shell/game_hooks.h"

namespace hop_test {
namespace {

// Reads the saved flag under the same key that the tests seed: "StarBall" is looked up as
// "IsEarnedStarBall".
bool earned(SettingsStore& store, const char* name) { return PrefsExtend::GetBool(store, std::string("IsEarned") + name); }

// With no saved best, an upward crossing worth 3 beats 0. The record is noticed a moment later and
// not in the crossing itself: the key is still missing right after it and is there 27 frames on.
// The game over comes after that moment, so the end label is marked as a new best.
TEST_F(HopGame, TheFirstCrossingOfAFreshInstallIsANewRecord) {
  play();
  EXPECT_EQ(text(menu().bestScoreGame), "最高分: 0");
  enter(circlePart(0, "UnderCircle"));
  enter(circlePart(0, "AboveCircle"));
  EXPECT_FALSE(store().hasKey("BestScore"));
  seconds(0.45f);
  EXPECT_EQ(store().getInt("BestScore"), 3);
  EXPECT_TRUE(menu().imgBestScore.activeSelf());
  EXPECT_FALSE(menu().bestScoreGame.activeSelf());
  EXPECT_EQ(menu().bestScoreTimesHit, 1);
  player().GameOver();
  EXPECT_EQ(text(menu().bestScoreEnd), "最高分: 3");
  EXPECT_TRUE(menu().bestScoreEnd.getComponent<Animator>()->getBool("IsNewBest"));
}

// A downward crossing scores 2, which only equals the saved 2; a record needs more. The half
// second is longer than the wait after which the test above finds its record saved.
TEST_F(HopGame, AScoreEqualToTheBestIsNoRecord) {
  store().setInt("BestScore", 2);
  play();
  enter(circlePart(0, "AboveCircle"));
  enter(circlePart(0, "UnderCircle"));
  seconds(0.5f);
  EXPECT_FALSE(menu().imgBestScore.activeSelf());
  EXPECT_EQ(menu().bestScoreTimesHit, 0);
}

// The score of 2 beats the saved 1, but the game ends before the delayed record step has run. The
// end label therefore shows 2 without the new-best flag, and the step still saves the 2 after the
// game over.
TEST_F(HopGame, GameOverRightAfterPassingTheRecordShowsTheScoreButNoNewBestYet) {
  store().setInt("BestScore", 1);
  play();
  enter(circlePart(0, "AboveCircle"));
  enter(circlePart(0, "UnderCircle"));
  player().GameOver();
  EXPECT_EQ(text(menu().bestScoreEnd), "最高分: 2");
  EXPECT_FALSE(menu().bestScoreEnd.getComponent<Animator>()->getBool("IsNewBest"));
  seconds(0.5f);
  EXPECT_EQ(store().getInt("BestScore"), 2);
}

// One row of the unlock table: what is saved before the visit, and what the game over must leave
// behind. Characters missing from nowEarned are not checked, so a row does not prove that they
// stayed locked.
struct Unlock {
  const char* name;
  int acorns;
  std::vector<const char*> alreadyEarned;
  int acornsLeft;
  std::vector<const char*> nowEarned;
  const char* shown;  // on the new-character button; null: the button is hidden
};

// GoogleTest finds this by argument type and prints the row's name when a case fails, in place of
// its raw bytes.
void PrintTo(const Unlock& u, std::ostream* os) { *os << u.name; }

class Unlocks : public HopGame, public ::testing::WithParamInterface<Unlock> {};

TEST_P(Unlocks, AtGameOver) {
  const Unlock& u = GetParam();
  store().setInt("acorns", u.acorns);
  for (const char* n : u.alreadyEarned) PrefsExtend::SetBool(store(), std::string("IsEarned") + n, true);
  play();
  player().GameOver();
  EXPECT_EQ(store().getInt("acorns"), u.acornsLeft);
  for (const char* n : u.nowEarned) EXPECT_TRUE(earned(store(), n)) << n;
  // The label keeps the count from before the spending: with 250 acorns it reads "250/100",
  // although 50 are left in the store.
  EXPECT_EQ(text(menu().acornQtyEnd), std::to_string(u.acorns) + "/100");
  EXPECT_EQ(menu().btnNewCharacter.activeSelf(), u.shown != nullptr);
  if (u.shown) {
    EXPECT_EQ(menu().imgNewCharacter->sprite.name, u.shown);
  }
}

// A character costs 100 acorns, and one game over buys as many as the acorns cover. In TwoAtOnce,
// 250 pays for HeartBall (150 left) and DiamondBall (50 left), and the button shows the last one
// bought. With all of them earned, nothing is spent.
INSTANTIATE_TEST_SUITE_P(
    HopGame, Unlocks,
    ::testing::Values(Unlock{"TwoAtOnce", 250, {"StarBall"}, 50, {"HeartBall", "DiamondBall"}, "DiamondBall"},
                      Unlock{"ExactlyThePrice", 100, {}, 0, {"StarBall"}, "StarBall"},
                      Unlock{"OneShort", 99, {}, 99, {}, nullptr},
                      Unlock{"AllEarned", 500, {"StarBall", "HeartBall", "DiamondBall"}, 500, {}, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HopGame, Video11UnlocksTheFirstCharacterNotEarnedWithoutSpendingAcorns) {
  store().setInt("acorns", 30);
  PrefsExtend::SetBool(store(), "IsEarnedStarBall", true);
  play();
  Service& bridge = *engine.world().find("Main Camera").getComponent<Service>();
  bridge.CallVideo(11);
  // The callback says only that the video succeeded; what it pays for comes from the order number
  // given to CallVideo, so that call has to come first. The order is cleared once it is paid out.
  bridge.GetVideoCallback("true");
  EXPECT_TRUE(earned(store(), "HeartBall"));
  EXPECT_FALSE(earned(store(), "DiamondBall"));
  EXPECT_EQ(store().getInt("acorns"), 30);
  EXPECT_TRUE(menu().btnNewCharacter.activeSelf());
  EXPECT_EQ(Service::order_num1, Service::kNoOrder);
  // The slots show it at once.
  EXPECT_FALSE(menu().chidPanelChar[2].child(0).activeSelf());
  EXPECT_EQ(menu().chidPanelChar[2].getComponent<Image>()->sprite.name, "HeartBall");
  // With everything earned the button goes.
  menu().GetWatchVideoOnlock();
  // The first call takes DiamondBall, the last one locked; this one finds nothing left to give.
  menu().GetWatchVideoOnlock();
  EXPECT_FALSE(menu().btnNewCharacter.activeSelf());
}

TEST_F(HopGame, SlotsOfEarnedCharactersOpenAndLockedOnesOnlyHideTheAddedAcorns) {
  play();
  player().GameOver();
  menu().BtnCharacterChoose();
  EXPECT_TRUE(menu().panelCharacters.activeSelf());
  EXPECT_FALSE(menu().panelEnd.activeSelf());
  EXPECT_FALSE(menu().chidPanelChar[0].child(0).activeSelf());
  EXPECT_TRUE(menu().chidPanelChar[1].child(0).activeSelf());
  menu().addedAcorns.setActive(true);
  // Sent by name with the slot's string, so the assertion also catches a renamed handler. StarBall
  // is not earned yet, so the panel stays open and the selection is unchanged.
  ASSERT_TRUE(keeper().sendMessage("BtnInCharacterPanel", Arg{std::string("Char1")}));
  EXPECT_FALSE(menu().addedAcorns.activeSelf());
  EXPECT_TRUE(menu().panelCharacters.activeSelf());
  EXPECT_EQ(store().getString("SelectedCharacter"), "MovedEye");
  // Choosing an earned one shows it at once, saves it, and goes back to the end panel.
  PrefsExtend::SetBool(store(), "IsEarnedStarBall", true);
  menu().BtnCharacterChoose();
  keeper().sendMessage("BtnInCharacterPanel", Arg{std::string("Char1")});
  EXPECT_EQ(store().getString("SelectedCharacter"), "StarBall");
  EXPECT_TRUE(menu().panelEnd.activeSelf());
  EXPECT_TRUE(engine.world().find("Characters").findChild("StarBall").activeSelf());
  EXPECT_FALSE(engine.world().find("Characters").findChild("MovedEye").activeSelf());
}

TEST_F(HopGame, TheSoundSwitchSetsBothSourcesAndIsSaved) {
  play();
  AudioManager& audio = *AudioManager::instance;
  // Both sources are dereferenced below, so a missing one has to stop the test here.
  ASSERT_TRUE(audio.playerAudio && audio.mainCameraAudio);
  // A first visit starts with the sound on, so the first press mutes and the second restores.
  menu().BtnSound();
  EXPECT_FALSE(PrefsExtend::GetBool(store(), "IsSoundOn"));
  EXPECT_EQ(audio.playerAudio->volume, 0.0f);
  EXPECT_EQ(audio.mainCameraAudio->volume, 0.0f);
  EXPECT_EQ(menu().imgSound->sprite.shape, Shape::SpeakerOff);
  menu().BtnSound();
  EXPECT_EQ(store().getInt("IsSoundOn"), 1);
  EXPECT_EQ(audio.playerAudio->volume, 1.0f);
  EXPECT_EQ(audio.mainCameraAudio->volume, 1.0f);
}

TEST_F(HopGame, WithSoundOffAVisitStartsSilent) {
  // A stored count makes this a later visit. Without it the first-visit step would switch the
  // sound on again and overwrite the saved choice.
  store().setInt("SessionCount", 1);
  PrefsExtend::SetBool(store(), "IsSoundOn", false);
  play();
  EXPECT_EQ(AudioManager::instance->playerAudio->volume, 0.0f);
  EXPECT_EQ(AudioManager::instance->mainCameraAudio->volume, 0.0f);
}

}  // namespace
}  // namespace hop_test
