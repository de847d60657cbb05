#pragma once
// QButtonCanvas: a maze level's screen controller, on the level's canvas
// (tag "ButtonCanvas"). It shows the level number and the diamonds, notices
// the win (the ball reached the goal and is gone) and the loss (the ball
// reports it), shows the win or lose panel, stores the win so that the level
// select opens the next level, asks the host for one interstitial per visit,
// and carries the level's buttons.

#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg {

class Service;

class QButtonCanvas : public Component {
  BG_COMPONENT_OPS(QButtonCanvas)
 public:
  static inline Ref<QButtonCanvas> instance;

  bool win = false;
  bool lose = false;
  bool showwin = true;  // the interstitial of this visit is still to be asked for
  GameObject winPanel;
  GameObject losePanel;
  Ref<Text> levelNumber;
  Ref<Text> CoinShowText;
  GameObject player;
  int _Coin = 0;
  Ref<Service> service;
  // The video button (shown by the button rule) and the win sequence's wait.
  GameObject videoButton;
  float winPanelDelay = 2.0f;

  void awake() override;
  void onDestroy() override;
  void start() override;
  void update() override;

  void showText();
  void OnLose();

  // Buttons.
  void Restart();
  void Next();
  void MainMenu();
  void back();
  void WatchVideoBtngetaward();

 private:
  Routine winSequence();
  void show_Inter_Ad();
  bool winStarted_ = false;
};

}  // namespace bg
