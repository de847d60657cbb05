#pragma once
// tapToPlay: the splash game's title screen. Before the first frame it hides
// the in-game and game-over panels and shows the title; in the first frame it
// may turn the start to one of two sides at random; a tap that is not on a
// button starts the game (the ball's first throw, the panels, the ball's logic
// and the follow camera) and this component is done.
#include "platform/audio.h"
#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg {

class tapToPlay : public Component {
  BG_COMPONENT(tapToPlay)
 public:
  GameObject gameObje;
  GameObject mainMenu, gameMenu, gameOverMenu;
  bool randomState = false;  // scene value: draw a start side in the first frame
  int random = 0;
  Ref<Text> gameName;        // scene value: shows the title
  AudioClipPtr sound;        // scene value: the start tap
  GameObject backgame;       // scene value: the title's back-to-hub button

  void start() override;
  void update() override;

 private:
  void randomStart();
  bool pointerOverUi() const;
};

}  // namespace bg
