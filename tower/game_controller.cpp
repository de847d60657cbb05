/*
 * Switches the tower between its screens and keeps its score, best and coins. Operations called by
 * name set the state and show or hide panels; the slower changes run as coroutines. Other
 * components reach it through statics such as SCORE, which update() compares with the last value
 * it saw. canClick guards most of the operations: it is false during the shop fades, and from a
 * game over until GameoverCoroutine() has finished its own fade.
 */
#include "shell/names.h"
#include "tower/game_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "shell/ad_manager.h"
#include "shell/button_rule.h"
#include "shell/global_value.h"
#include "shell/service.h"
#include "tower/camera_behavior.h"
#include "tower/cheese_spawner.h"
#include "tower/player_controller.h"

namespace bg {

namespace {

// A full fade takes 1 / 0.04 = 25 steps, give or take one for rounding, so its waits add up to
// about 0.125 seconds or more.
constexpr float kFadeStep = 0.04f;
constexpr double kFadeWait = 0.005;

void show(const Ref<CanvasGroup>& panel) {
  if (CanvasGroup* g = panel.get()) {
    g->alpha = 1.0f;
    g->interactable = true;
    g->blocksRaycasts = true;
  }
}

// Zero alpha only makes a panel invisible; the other two flags keep it from taking clicks meant
// for the panel that is shown.
void hide(const Ref<CanvasGroup>& panel) {
  if (CanvasGroup* g = panel.get()) {
    g->alpha = 0.0f;
    g->interactable = false;
    g->blocksRaycasts = false;
  }
}

void setActive(GameObject o, bool active) {
  if (o) o.setActive(active);
}

void setText(const Ref<Text>& t, std::string s) {
  if (Text* text = t.get()) text->text = std::move(s);
}

std::string textOf(const Ref<Text>& t) { return t ? t->text : std::string(); }

}  // namespace

const OperationTable& Game_Controller::ops() {
  static const OperationTable table{
      op<&Game_Controller::SetMenu>("SetMenu"),
      op<&Game_Controller::SetGame>("SetGame"),
      op<&Game_Controller::SetPause>("SetPause"),
      op<&Game_Controller::SetGameFromPause>("SetGameFromPause"),
      op<&Game_Controller::SetGameover>("SetGameover"),
      op<&Game_Controller::SetagainGame>("SetagainGame"),
      op<&Game_Controller::SetMenuFromPause>("SetMenuFromPause"),
      op<&Game_Controller::SetShop>("SetShop"),
      op<&Game_Controller::SetMenuFromShop>("SetMenuFromShop"),
      op<&Game_Controller::BackMainBtn>("BackMainBtn"),
      op<&Game_Controller::CloseBtn>("CloseBtn"),
      op<&Game_Controller::RateGame>("RateGame"),
      op<&Game_Controller::OpenFacebookLink>("OpenFacebookLink"),
      op<&Game_Controller::OpenLeaderboard>("OpenLeaderboard"),
      op<&Game_Controller::TakeScreenshot>("TakeScreenshot"),
      op<&Game_Controller::ShowScreenshot>("ShowScreenshot"),
      op<&Game_Controller::SaveScoreToLeaderboard>("SaveScoreToLeaderboard"),
      op<&Game_Controller::OnButtonShareIsClosed>("OnButtonShareIsClosed"),
  };
  return table;
}

void Game_Controller::start() {
  if (GameObject camera = find(names::kMainCamera)) service = camera.getComponent<Service>();
  SettingsStore& store = engine().store();
  BESTSCORE = store.getInt(kBestScoreKey, 0);
  COINS = store.getInt(kCoinsKey, 0);
  // SCORE and the combo are static and outlive a scene load, so a game left halfway would
  // otherwise carry over into this one.
  ForgetAbandonedGame();
  coinsAtGameStart = COINS;
  bestAtGameStart = BESTSCORE;
  setActive(NewBestMark, false);
  SetMenu();
  setActive(B_Replay, false);
  setActive(backbtn, true);
  applyButtonRule(*this, RewardButtons{VideoBtn, CommentBtn, 1, 1});
}

void Game_Controller::update() {
  SettingsStore& store = engine().store();
  if (DeletePrefs) store.deleteAll();
  if (SCORE != previousScore) {
    RefreshTexts();
    if (SCORE > BESTSCORE) BESTSCORE = SCORE;
    previousScore = SCORE;
  }
  if (COINS != previousCoins) RefreshTexts();
  if (gameoverTrigger) {
    SetGameover();
    gameoverTrigger = false;
  }
  if (saveTrigger) {
    store.setInt(kCoinsKey, COINS);
    saveTrigger = false;
  }
  if (playGameoverSound) {
    if (AudioSource* s = gameoverSound.get()) s->play();
    playGameoverSound = false;
  }
}

void Game_Controller::RefreshTexts() {
  setText(ScoreText, std::to_string(SCORE));
  setText(BestScoreText, std::to_string(BESTSCORE));
  // Copied from BestScoreText and not from the number, so without that text the copies turn empty.
  setText(BestScoreText1, textOf(BestScoreText));
  LASTSCORE = SCORE;
  setText(GameoverText, std::to_string(LASTSCORE));
  if (PauseBestText) setText(PauseBestText, textOf(BestScoreText));
  if (Text* menuScore = MenuScoreText.get()) {
    GameObject o = MenuScoreText.gameObject();
    if (SCORE >= 1) {
      if (!o.activeSelf()) o.setActive(true);
      menuScore->text = std::to_string(SCORE - 1);
    } else {
      if (o.activeSelf()) o.setActive(false);
      menuScore->text.clear();
    }
  }
  const std::string coins = std::to_string(COINS);
  setText(CoinsGameText, coins);
  setText(CoinsMenuText, coins);
  setText(CoinsShop, coins);
}

void Game_Controller::ForgetAbandonedGame() {
  SCORE = 0;
  Player_Controller::cheeseCombo = 0;
  gameoverTrigger = false;
  gameoverTrigger1 = false;
}

void Game_Controller::setTimeScale(float scale) { engine().time().setTimeScale(scale); }

void Game_Controller::SetMenu() {
  gameState = GameState::MENU;
  show(MENU);
  hide(GAME);
  hide(GAMEOVER);
  hide(PAUSE);
  hide(SHOP);
  setActive(shopPrefab, false);
  setTimeScale(1.0f);
}

void Game_Controller::SetGame() {
  if (!canClick) return;
  setActive(backbtn, false);
  gameState = GameState::GAME;
  show(GAME);
  hide(MENU);
  hide(GAMEOVER);
  hide(PAUSE);
  SCORE = 0;
  coinsAtGameStart = COINS;
  // update() raises BESTSCORE during play, so the best to beat is kept apart for the game-over
  // card.
  bestAtGameStart = BESTSCORE;
  gameoverTrigger = false;
  gameoverTrigger1 = false;  // every game starts with a bouncing ball
  setTimeScale(1.0f);
}

void Game_Controller::SetPause() {
  if (!canClick) return;
  gameState = GameState::PAUSE;
  // GAME is not hidden: the card lies over it, and SetGameFromPause() has only the card to take
  // away.
  show(PAUSE);
  // Leaving through SetMenuFromPause() does not write the best to the store, so it is saved here.
  engine().store().setInt(kBestScoreKey, BESTSCORE);
  // update() raises BESTSCORE after its own refresh, so the texts are written again with the
  // current best.
  RefreshTexts();
  setTimeScale(0.0f);
}

void Game_Controller::SetGameFromPause() {
  if (!canClick) return;
  gameState = GameState::GAME;
  hide(PAUSE);
  setTimeScale(1.0f);
}

void Game_Controller::SetGameover() {
  // canClick is cleared below, so a repeated call is refused and does not count the same game over
  // twice.
  if (!canClick) return;
  gameState = GameState::GAMEOVER;
  ++AdManager::gameoverCounter;
  SettingsStore& store = engine().store();
  store.setInt(kBestScoreKey, BESTSCORE);
  store.setInt(kCoinsKey, COINS);
  canClick = false;
  // With 40 coins at the start and 43 now this reads +3; the floor of 0 keeps a negative number
  // from following the plus sign.
  setText(GameoverCoinsText, fmt::format("+{}", std::max(0, COINS - coinsAtGameStart)));
  // A score of 27 against a stored 12 shows the mark; equalling the old best does not.
  setActive(NewBestMark, SCORE > bestAtGameStart);
  show(GAMEOVER);
  hide(GAME);
  hide(PAUSE);
  hide(MENU);
  setActive(B_Replay, true);
  if (!Service::EditorMode) engine().host().call("show_Inter_Ad");
}

void Game_Controller::SetagainGame() {
  gameoverTrigger1 = false;
  setActive(B_Replay, false);
  setActive(backbtn, true);
  startCoroutine(GameoverCoroutine());
}

void Game_Controller::SetMenuFromPause() {
  // Must come first: it sets the time scale back from the 0 of SetPause(), so time runs again when
  // the coroutine's wait begins.
  SetMenu();
  SetagainGame();
}

void Game_Controller::SetShop() {
  if (!canClick) return;
  startCoroutine(GoToShopCoroutine());
}

void Game_Controller::SetMenuFromShop() {
  if (!canClick) return;
  startCoroutine(BackToMenuFromShopCoroutine());
}

void Game_Controller::BackMainBtn() { engine().scenes().load(names::kHubScene); }

void Game_Controller::CloseBtn() { engine().scenes().load(names::kTowerScene); }

// Links go through the engine's safe call: only http and https addresses open.
void Game_Controller::RateGame() { engine().system().openUrl(androidRateLink); }

void Game_Controller::OpenFacebookLink() { engine().system().openUrl(facebookLink); }

void Game_Controller::OnButtonShareIsClosed() { engine().log().info("Share button closed"); }

// Heads for whichever end alphaTarget is nearer to, so only 0 and 1 are met as targets; 0.3 would
// still fade to 0. The last step may overshoot slightly, hence the comparisons with >= and <=.
// With no fade image it finishes at once and the calling coroutine carries on.
Routine Game_Controller::FadeTo(float alphaTarget) {
  while (Image* fade = fadeImage.get()) {
    if (alphaTarget > 0.5f ? fade->color.w >= 1.0f : fade->color.w <= 0.0f) break;
    fade->color.w += alphaTarget > 0.5f ? kFadeStep : -kFadeStep;
    co_await seconds(kFadeWait);
  }
}

Routine Game_Controller::GameoverCoroutine() {
  co_await seconds(0.5);
  SetMenu();
  // Cleared before the tower refills, since the spawner picks enemy templates by the score.
  SCORE = 0;
  Player_Controller::resetTrigger = true;
  // A request only: the camera and the spawner serve these flags in their own update() and then
  // clear them.
  Camera_Behavior::resetCamera = true;
  Cheese_Spawner::resetTrigger = true;
  co_await FadeTo(0.0f);
  // Started without co_await, so its 3 * 1.5 = 4.5 seconds of waiting do not hold back canClick.
  startCoroutine(HideScreenshotButtonCoroutine());
  canClick = true;
  co_await nextFrame();
}

Routine Game_Controller::HideScreenshotButtonCoroutine() {
  for (int i = 0; i < 3; ++i) co_await seconds(1.5);
  co_await nextFrame();
}

Routine Game_Controller::GoToShopCoroutine() {
  // Cleared before the first wait: a second fade running the other way would undo this one's steps
  // on the same image.
  canClick = false;
  // The panels change only once the fade image is opaque, so the swap is not seen.
  co_await FadeTo(1.0f);
  gameState = GameState::SHOP;
  setActive(shopPrefab, true);
  setActive(ShopVideoBtn, GlobalValue::VideoAppear(engine().store()) == 1);
  hide(GAME);
  hide(GAMEOVER);
  hide(PAUSE);
  hide(MENU);
  co_await FadeTo(0.0f);
  canClick = true;
  co_await nextFrame();
}

// The way back from GoToShopCoroutine(), with the same order: block clicks, cover the screen,
// swap, uncover, allow clicks. It sets the panels itself instead of calling SetMenu(), so the time
// scale is left as it is.
Routine Game_Controller::BackToMenuFromShopCoroutine() {
  canClick = false;
  co_await FadeTo(1.0f);
  gameState = GameState::MENU;
  setActive(shopPrefab, false);
  show(MENU);
  hide(GAME);
  hide(GAMEOVER);
  hide(PAUSE);
  hide(SHOP);
  co_await FadeTo(0.0f);
  canClick = true;
  co_await nextFrame();
}

}  // namespace bg
