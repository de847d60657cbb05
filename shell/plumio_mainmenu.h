#pragma once
// plumioMainmenu: the hub. It shows the hub's coins, launches the five games by
// scene name, keeps the splash game locked behind the rating prompt while the
// host asks for ratings, and opens the more-games panel. It sits on "Main
// Camera" next to the bridge, which hides the lock when the rating succeeds.
//
//   BallFight     "Menu"       road ball game
//   BallPass      "game3"      hop game
//   BallDownword  "Main"       tower game
//   BallPlumio    "MainMenu1"  tilt maze game
//   BallSplash    "game2", or the rating prompt (order 2) while locked

#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg {

class Service;

class plumioMainmenu : public Component {
  BG_COMPONENT_OPS(plumioMainmenu)
 public:
  Ref<Service> service;
  // Scene values.
  Ref<Text> CoinShowText;
  GameObject Game4Lock;     // the cover over the splash game's button
  GameObject MoreGameBtn;   // the more-games panel
  GameObject Buttongarther; // the group of the five game buttons
  // The coins read on start; rewards credited while the hub is open show at its next start.
  int _Coin = 0;

  void start() override;
  void update() override;

  void BallFight();
  void BallPass();
  void BallDownword();
  void BallPlumio();
  void BallSplash();
  void OnMoreGameBtn();
  void BackOneMainmenu();

  // Whether the splash game waits for the rating prompt.
  bool splashLocked() const;
};

}  // namespace bg
