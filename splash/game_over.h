#pragma once
// gameOver: the splash game's game-over screen. When the ball falls it stores
// the best score, fills the final and best score texts and asks the host for
// an interstitial (unless the bridge's EditorMode is set).
#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg {

class gameOver : public Component {
  BG_COMPONENT(gameOver)
 public:
  Ref<Text> score;   // the final score
  Ref<Text> Hscore;  // the best score

  void gameOverVoid();
};

}  // namespace bg
