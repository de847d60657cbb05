#pragma once
// HopBot: plays the hop game with `--bot` (and in scenarios) through the same
// input a player gives: it presses Space when a hop from where the ball is now
// would bring it down through the next circle, and keeps it in the air between
// circles. After a game over it rests on the end panel a moment, then presses
// its restart button where it is drawn, as a player plays again.
#include "platform/scene_graph.h"

namespace bg {

class MovePlayer;

class HopBot : public Component {
  BG_COMPONENT(HopBot)
 public:
  // How far from the circle's middle the ball may come down through it.
  float aim = 0.2f;
  int framesBetweenTaps = 4;
  // The end panel's button that plays again, and the unscaled seconds the bot
  // looks at the panel before it presses it.
  GameObject restartButton;
  float restSeconds = 1.5f;

  void update() override;

 private:
  bool wantsHop(glm::vec2 ball, glm::vec2 velocity, const MovePlayer& player, float g, const GameObject& circle) const;

  void playAgain(int score);

  int cooldown_ = 0;
  float overFor_ = 0.0f;
};

}  // namespace bg
