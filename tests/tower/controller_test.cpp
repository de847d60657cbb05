// The controller: its texts, its guards, the game over and its one
// interstitial, pause and time, the links, and the video reward 7.
#include "tests/tower/tower_fixture.h"

#include "shell/service.h"

namespace tower_test {
namespace {

// Every test starts from a newly loaded scene. The tests write the game's static fields directly
// and then run frames so that the controller reacts to them.
class ControllerTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    loadMain();
  }
  bool menuScoreShown() { return object("Game Controller _ Canvas/[MENU]/MenuScoreText").activeSelf(); }
};

TEST_F(ControllerTest, ANewInstallShowsZerosAndTheMenuScoreFollowsTheScoreLessOne) {
  EXPECT_FALSE(controller().DeletePrefs);
  EXPECT_EQ(text("Game Controller _ Canvas/[GAME]/ScoreText"), "0");
  EXPECT_EQ(text("Game Controller _ Canvas/[MENU]/BestScoreText"), "0");
  EXPECT_EQ(text("Game Controller _ Canvas/[MENU]/Coins/CoinsMenuText"), "0");
  EXPECT_FALSE(menuScoreShown());
  Game_Controller::SCORE = 7;
  frames(1);
  EXPECT_EQ(text("Game Controller _ Canvas/[GAME]/ScoreText"), "7");
  EXPECT_TRUE(menuScoreShown());
  EXPECT_EQ(text("Game Controller _ Canvas/[MENU]/MenuScoreText"), "6");
  // A score of 0 less one would read "-1", so the text is emptied as well as hidden.
  Game_Controller::SCORE = 0;
  frames(1);
  EXPECT_FALSE(menuScoreShown());
  EXPECT_EQ(text("Game Controller _ Canvas/[MENU]/MenuScoreText"), "");
}

TEST_F(ControllerTest, OnlyAScoreAboveTheBestRaisesItAndTheTextsShowItInTheSameFrame) {
  Game_Controller::BESTSCORE = 10;
  Game_Controller::SCORE = 10;
  frames(1);
  EXPECT_EQ(Game_Controller::BESTSCORE, 10);
  // One frame has to cover both the raise and the texts. Texts written before the raise would
  // still read 10 here.
  Game_Controller::SCORE = 11;
  frames(1);
  EXPECT_EQ(Game_Controller::BESTSCORE, 11);
  EXPECT_EQ(text("Game Controller _ Canvas/[MENU]/BestScoreText"), "11");
  EXPECT_EQ(text("Game Controller _ Canvas/[GAMEOVER]/Card/BestScoreText1"), "11");
}

TEST_F(ControllerTest, TwoGameOverRequestsGiveOneGameOverAndTheBallStopsBouncing) {
  controller().SetGame();
  Game_Controller::gameoverTrigger = Game_Controller::gameoverTrigger1 = true;
  Game_Controller::SCORE = 12;
  Game_Controller::COINS = 3;
  frames(1);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::GAMEOVER);
  EXPECT_EQ(AdManager::gameoverCounter, 1);
  // This second request comes when the game is already over. The single interstitial counted below
  // shows that it did not start another game over.
  Game_Controller::gameoverTrigger = true;
  frames(1);
  EXPECT_FALSE(Game_Controller::gameoverTrigger);  // dropped, yet cleared
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 1);
  EXPECT_EQ(AdManager::gameoverCounter, 0);  // its interval is 1
  // The score of 12 became the best in the same frame as the game over, and the store must hold
  // that raised value, not the one from before the game.
  EXPECT_EQ(engine.store().getInt("BESTSCORE"), 12);
  EXPECT_EQ(engine.store().getInt("COINS"), 3);
  EXPECT_TRUE(object("Game Controller _ Canvas/[GAMEOVER]/B_Replay").activeSelf());
  // Play does nothing on the game-over screen.
  controller().SetGame();
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::GAMEOVER);
}

TEST_F(ControllerTest, TheGameOverCardShowsThisGamesDiamondsAndMarksOnlyANewBest) {
  struct Case {
    const char* what;
    // The diamonds come on top of the 5 coins put in the store, so the card has to show a
    // difference and not the total: in the first case the coins reach 8 and the card reads "+3".
    int storedBest, score, diamonds;
    bool pausedAfterTheBest;  // the pause stores the raised best before the game ends
    bool mark;
  };
  const Case cases[] = {
      {"one point above the stored best", 20, 21, 3, false, true},
      {"equal to the stored best", 20, 20, 0, false, false},
      {"below it", 20, 5, 1, false, false},
      {"a first game's score", 0, 2, 0, false, true},
      {"a first game of no points", 0, 0, 0, false, false},
      {"a best saved by a pause in the same game", 20, 30, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Static fields do not belong to the scene's objects, so each case resets them first. The
    // store is filled before the load because the game takes its starting best and coins from it.
    resetTowerStatics();
    engine.store().setInt("BESTSCORE", c.storedBest);
    engine.store().setInt("COINS", 5);
    loadMain();
    controller().SetGame();
    frames(1);
    Game_Controller::SCORE = c.score;
    Game_Controller::COINS += c.diamonds;
    frames(1);
    if (c.pausedAfterTheBest) {
      // By the time this game ends the store already holds 30, equal to the score. The mark can
      // only be right if the score is measured against the best the game began with, 20.
      controller().SetPause();
      EXPECT_EQ(engine.store().getInt("BESTSCORE"), c.score);
      controller().SetGameFromPause();
      frames(1);
    }
    Game_Controller::gameoverTrigger = true;
    frames(1);
    ASSERT_EQ(Game_Controller::gameState, Game_Controller::GameState::GAMEOVER);
    EXPECT_EQ(text("Game Controller _ Canvas/[GAMEOVER]/Card/Coins/GameoverCoinsText"), "+" + std::to_string(c.diamonds));
    EXPECT_EQ(controller().NewBestMark.activeSelf(), c.mark);
    EXPECT_EQ(controller().NewBestMark.parent().parent(), object("Game Controller _ Canvas/[GAMEOVER]"));
  }
  // The next game measures against the best just set: the same score again is no new best.
  controller().SetagainGame();
  // One second lets the return to the menu finish. SetGame does nothing while the game-over screen
  // is still up.
  frames(60);
  controller().SetGame();
  Game_Controller::SCORE = 30;
  Game_Controller::gameoverTrigger = true;
  frames(1);
  EXPECT_FALSE(controller().NewBestMark.activeSelf());
  // The coins stand at 7 from the last case (5 + 2), but this game added none.
  EXPECT_EQ(text("Game Controller _ Canvas/[GAMEOVER]/Card/Coins/GameoverCoinsText"), "+0");
}

TEST_F(ControllerTest, AnEnemyMetWhileTheMenuWaitsEndsNoGameAndTheNextGameBounces) {
  // Out of the tower, so that its reset leaves it.
  GameObject d = engine.templates().spawn(engine.world(), "Tower/Cheese/OneEnemy", {0, -60, 0},
                                          glm::quat(1, 0, 0, 0), GameObject{});
  frames(1);
  GameObject enemy, cheese;
  // One part of each kind is enough: the loop leaves the last enemy and the last other part in the
  // two handles.
  for (GameObject p : d.getComponent<Cheese_Behavior>()->parts()) (p.compareTag("Enemy") ? enemy : cheese) = p;
  auto& player = *ball().getComponent<Player_Controller>();
  auto& body = *ball().getComponent<Rigidbody>();
  controller().SetGame();
  frames(1);
  controller().SetPause();
  controller().SetMenuFromPause();  // the menu waits 0.5 s at normal time
  // The contact is handed straight to the player, so it falls inside the 0.5 s wait whatever the
  // physics does. The 60 frames after it run well past the end of that wait.
  player.onContactBegin(Contact{enemy});
  frames(60);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 0);
  EXPECT_FALSE(Game_Controller::gameoverTrigger1);
  controller().SetGame();
  // The ball is falling when it meets the part, so a velocity of exactly bounceForce can only come
  // from a bounce. Had the enemy left gameoverTrigger1 set, the ball would not bounce.
  body.setVelocity({0, -3, 0});
  player.onContactBegin(Contact{cheese});
  EXPECT_EQ(body.velocity().y, player.bounceForce);
}

TEST_F(ControllerTest, ARestartDuringAComboCarriesNothingIntoTheNewScene) {
  controller().SetGame();
  Game_Controller::SCORE = 12;
  Player_Controller::cheeseCombo = 3;  // three discs fallen past, still falling
  frames(1);
  controller().SetPause();  // saves the best score: 12
  controller().CloseBtn();
  frames(2);
  EXPECT_EQ(Game_Controller::SCORE, 0);
  EXPECT_EQ(Player_Controller::cheeseCombo, 0);
  frames(180);  // the new menu: the ball lands on the first disc and bounces
  // The best score comes back through the store, where the pause put it, while the score and the
  // combo start from zero.
  EXPECT_EQ(Game_Controller::BESTSCORE, 12);
  EXPECT_EQ(Game_Controller::SCORE, 0);
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 0);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);
  // A full tower whose first disc is still in place shows that the landing was an ordinary bounce
  // and not the end of a combo.
  const std::vector<GameObject> discs = object("Tower").children();
  ASSERT_EQ(int(discs.size()), tower().initialCheeses);
  EXPECT_EQ(discs[0].name(), "Open(Clone)");  // the first disc did not burst
}

TEST_F(ControllerTest, TheShopsFadesTakeNoPressesAndOpenTheShopWhenOpaque) {
  // The first press starts the fade. The two after it arrive while it runs and must be ignored, so
  // the state is still MENU.
  controller().SetShop();
  controller().SetGame();
  controller().SetShop();
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);
  // At one step a frame the fade is at 20 x 0.04 = 0.8 here, not yet opaque, so the shop must stay
  // hidden: opening it now would show the switch.
  frames(20);
  EXPECT_FALSE(object("Game Controller _ Canvas/shopPrefab").activeSelf());
  frames(10);  // 25 steps of 0.04 to opaque
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::SHOP);
  EXPECT_TRUE(object("Game Controller _ Canvas/shopPrefab").activeSelf());
  EXPECT_FALSE(controller().canClick);
  // The fade has to clear again before presses count. Both ways take 2 x 25 = 50 steps, and 60
  // frames have run by the end of this call.
  frames(30);
  EXPECT_TRUE(controller().canClick);
  // Repeated steps of 0.04 need not end on exactly zero, so an alpha slightly below it passes too.
  EXPECT_LE(controller().fadeImage->color.w, 0.0f);
  controller().SetMenuFromShop();
  frames(60);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);
  EXPECT_FALSE(object("Game Controller _ Canvas/shopPrefab").activeSelf());
  EXPECT_EQ(object("Game Controller _ Canvas/[MENU]").getComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(ControllerTest, EditorModeSkipsTheInterstitialButCountsTheGameOver) {
  Service::EditorMode = true;
  controller().SetGame();
  Game_Controller::gameoverTrigger = true;
  frames(1);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::GAMEOVER);
  // The game over itself goes through as usual; only the call to the host is left out.
  EXPECT_EQ(hostCalls("show_Inter_Ad"), 0);
  EXPECT_EQ(AdManager::gameoverCounter, 1);
}

TEST_F(ControllerTest, PauseFreezesTheBallTheDiscsAndTheWaitsUntilResumed) {
  controller().SetGame();
  frames(30);
  controller().SetPause();
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  const glm::vec3 at = ball().position();
  frames(60);
  // The comparison is exact because at time scale 0 the ball must not move at all, not even by one
  // small physics step.
  EXPECT_EQ(ball().position(), at);
  // The pause's menu button: back at once, and after 0.5 s of running time the resets.
  controller().SetMenuFromPause();
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);
  // At 60 frames a second the wait of 0.5 s is 30 frames. After 29 the reset must not have been
  // asked for; two more carry it past the end, and the ball is back at its start.
  frames(29);
  EXPECT_FALSE(Player_Controller::resetTrigger);
  frames(2);
  EXPECT_EQ(ball().position(), ball().getComponent<Player_Controller>()->initialPosition);
}

TEST_F(ControllerTest, LinksOpenOnlyAsWebAddresses) {
  std::vector<std::string> opened;
  // The opener is replaced by one that only records the address, so no browser starts and the test
  // sees what would have been opened.
  engine.system().setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  controller().androidRateLink = "https://example.org/ballgames";
  controller().facebookLink = "javascript:alert(1)";
  controller().RateGame();
  controller().OpenFacebookLink();
  // Comparing the whole list checks both links at once: the https address arrived exactly once,
  // and the javascript one never reached the opener.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/ballgames"});
  // The scene has no pages for them: their buttons are hidden.
  EXPECT_FALSE(object("Game Controller _ Canvas/[MENU]/RateGame").activeSelf());
  EXPECT_FALSE(object("Game Controller _ Canvas/[MENU]/OpenFacebookLink").activeSelf());
}

TEST_F(ControllerTest, VideoSevenAddsTwentyCoinsThatOnlyTheGameSaves) {
  Service& bridge = *object("Main Camera").getComponent<Service>();
  Game_Controller::COINS = 5;
  // The call notes which reward is on order and the callback with "true" pays it: 5 + 20 = 25. The
  // order is then back at kNoOrder.
  bridge.CallVideo(7);
  bridge.GetVideoCallback("true");
  EXPECT_EQ(Game_Controller::COINS, 25);
  EXPECT_EQ(Service::order_num1, Service::kNoOrder);
  frames(1);
  // The reward lives only in the static field so far. The shop's text already shows it, but the
  // store has no COINS entry.
  EXPECT_FALSE(engine.store().hasKey("COINS"));
  EXPECT_EQ(text("Game Controller _ Canvas/shopPrefab/Coins/CoinsShop"), "25");
  // Loading the scene again without a save loses them.
  ASSERT_TRUE(engine.loadScene("Main"));
  frames(1);
  // With nothing in the store to read, the coins start at 0, so the 5 set by hand are gone along
  // with the 20.
  EXPECT_EQ(Game_Controller::COINS, 0);
}

}  // namespace
}  // namespace tower_test
