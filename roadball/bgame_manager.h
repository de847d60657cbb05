#pragma once
// BGameManager: the road ball game's state in "Game" (on "GameManager"): the
// countdown, the distance score and its labels, the size levels, the saved best
// distance and the switching between the start menu, the play overlay and the
// time-up screen. The ball, the cars and the chasers reach it through the
// static `_gameManager` and do nothing while `isMenu` is set.
//
// Only one manager is registered: a manager that starts while another one is
// still registered and alive destroys the other one's object and registers
// itself, so the game never runs on a dead registration.

#include "platform/scene_graph.h"
#include "platform/ui.h"
#include "roadball/rules.h"

namespace bg {

class Service;

class BGameManager : public Component {
  BG_COMPONENT_OPS(BGameManager)
 public:
  enum class GameState { playing = 0, GameOver = 1, None = 2 };

  static inline Ref<BGameManager> _gameManager;
  // The best distance in whole metres.
  static constexpr const char* kHighKey = "High";
  static constexpr float kScrollSeconds = 2.0f;  // ScrollUI hides this long after play starts
  static constexpr float kTimeUpSeconds = 2.0f;  // from the game over to ShowUI

  Ref<Service> service;
  GameState gameState = GameState::None;
  bool isMenu = true;
  bool gameOver = false;
  float TimeToPlay = 60.0f;
  float distanceReavel = 0.0f;
  bool level2 = false, level3 = false, level4 = false, level5 = false, level6 = false;

  // Scene values: the panels, labels and buttons.
  GameObject MenuUI, HUDUI, TimeUpUI, ScrollUI;
  Ref<Text> TimeRemaining, DistanceTravel, CurrentScore, HighScore;
  GameObject VideoBtn, CommentBtn;

  void start() override;
  void update() override;
  void onDestroy() override;

  void PlayButton();
  void Hide();
  void RestartGame();
  void OnBackMainBtn();
  void CallShowAds();
  void CheckHighScore();
  void ShowUI();

  // The level flags as one value, and back.
  roadball::SizeLevels levels() const { return {level2, level3, level4, level5, level6}; }
  void setLevels(const roadball::SizeLevels& l);
};

}  // namespace bg
