#pragma once
// SplashBot: plays the splash game with `--bot` (and in scenarios) through the
// input a player gives. On the title screen it taps an empty part of the
// screen; in play it taps when a drop from where the ball will be next frame
// would come down on the middle of the next pad; on the game-over screen it
// presses the retry button where it is drawn. It logs the milestones of a run.
#include "platform/scene_graph.h"

namespace bg {

class SplashBot : public Component {
  BG_COMPONENT(SplashBot)
 public:
  static constexpr int kMilestone = 30;

  GameObject ball;
  GameObject retryButton;
  float ballRadius = 0.3f;
  float padTop = -0.85f;  // world height of a pad's top face
  // How far short of the pad's middle a drop may come down (world units).
  float aim = 0.05f;
  // Seconds (unscaled) the bot rests on the title and the game-over screen.
  float restSeconds = 1.0f;

  void update() override;

 private:
  bool dropLandsOnNextPad() const;
  void tapAt(glm::vec2 screen);
  void tapButton(GameObject button);

  float idle_ = 0.0f;
  int lastScore_ = -1;
  bool milestoneLogged_ = false;
  bool over_ = false;
};

}  // namespace bg
