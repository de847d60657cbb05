/*
 * Runs a round as a small state machine. PlayButton leaves the menu and enters playing; updates
 * then count down and refresh the labels until time runs out or the ball sets gameOver. The
 * GameOver state lasts until the next update, which schedules ShowUI and falls back to None, so
 * the delayed call is made once. ShowUI saves a new best and displays it.
 */
#include "roadball/bgame_manager.h"

#include "platform/engine.h"
#include "shell/button_rule.h"
#include "shell/service.h"
#include "shell/texts.h"

namespace bg {

namespace {

void setActive(GameObject o, bool active) {
  if (o) o.setActive(active);
}

void setText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

const OperationTable& BGameManager::ops() {
  static const OperationTable table{
      op<&BGameManager::PlayButton>("PlayButton"),
      op<&BGameManager::Hide>("Hide"),
      op<&BGameManager::RestartGame>("RestartGame"),
      op<&BGameManager::OnBackMainBtn>("OnBackMainBtn"),
      op<&BGameManager::CallShowAds>("CallShowAds"),
      op<&BGameManager::CheckHighScore>("CheckHighScore"),
      op<&BGameManager::ShowUI>("ShowUI"),
  };
  return table;
}

void BGameManager::start() {
  gameState = GameState::None;
  if (BGameManager* old = _gameManager.get(); old && old != this) {
    engine().log().info("road ball: a second manager started; it replaces the first");
    world().destroyNow(old->gameObject());
  }
  _gameManager = Ref<BGameManager>(this);
  setActive(MenuUI, true);
  setActive(HUDUI, false);
  setActive(TimeUpUI, false);
  if (GameObject camera = find("Main Camera")) service = camera.getComponent<Service>();
  applyButtonRule(*this, RewardButtons{VideoBtn, CommentBtn, 1, 1});
}

void BGameManager::onDestroy() {
  // Clears the registration only while it is its own, so a replaced manager can't remove its
  // successor.
  if (_gameManager.get() == this) _gameManager = {};
}

void BGameManager::update() {
  if (isMenu) return;
  switch (gameState) {
    case GameState::GameOver:
      if (gameOver) invoke("ShowUI", kTimeUpSeconds);
      gameState = GameState::None;
      return;
    case GameState::None:
      return;
    case GameState::playing:
      break;
  }
  // Tested before the countdown, so time and labels stay as they were when the ball was caught.
  if (gameOver) {
    gameState = GameState::GameOver;
    return;
  }
  // The last step can pass below zero: 0.010 s left minus a 0.016 s frame gives -0.006, and
  // countdownText receives that value before the end of the round is handled below.
  TimeToPlay -= engine().time().deltaTime();
  const texts::Language language = texts::language(engine().store());
  setText(TimeRemaining, roadball::countdownText(TimeToPlay, language));
  const std::string distance = roadball::distanceText(distanceReavel, language);
  setText(DistanceTravel, distance);
  setText(CurrentScore, distance);
  if (TimeToPlay <= 0.0f) {
    gameOver = true;
    gameState = GameState::GameOver;
    setActive(HUDUI, false);
    setActive(TimeUpUI, true);
    CallShowAds();
  }
}

void BGameManager::PlayButton() {
  isMenu = false;
  setActive(MenuUI, false);
  setActive(HUDUI, true);
  gameState = GameState::playing;
  invoke("Hide", kScrollSeconds);
}

void BGameManager::Hide() { setActive(ScrollUI, false); }

void BGameManager::RestartGame() {
  engine().scenes().loadInBackground(engine().scenes().activeName());
  PlayButton();
}

void BGameManager::OnBackMainBtn() { engine().scenes().load("Mainmenu"); }

void BGameManager::CallShowAds() { engine().host().call("show_Inter_Ad"); }

void BGameManager::CheckHighScore() {
  SettingsStore& store = engine().store();
  // The unrounded score must exceed the stored whole number: with 12 stored, 12.0 leaves it alone
  // and 12.6 goes on to be rounded and written. A missing key counts as 0.
  if (distanceReavel > float(store.getInt(kHighKey, 0))) store.setInt(kHighKey, roadball::roundHalfEven(distanceReavel));
}

void BGameManager::ShowUI() {
  // Runs first, so the label below reads a best that already includes this round.
  CheckHighScore();
  setText(HighScore, roadball::bestText(engine().store().getInt(kHighKey, 0), texts::language(engine().store())));
  setActive(TimeUpUI, true);
  setActive(HUDUI, false);
  CallShowAds();
}

void BGameManager::setLevels(const roadball::SizeLevels& l) {
  level2 = l.level2;
  level3 = l.level3;
  level4 = l.level4;
  level5 = l.level5;
  level6 = l.level6;
}

}  // namespace bg
