#pragma once
// HopBot: plays the hop game with `--bot` (and in scenarios) through the same
// input a player gives: it presses Space when a hop from where the ball is now
// would bring it down through the next circle, and keeps it in the air between
// circles.
#include "platform/scene_graph.h"

namespace bg {

class MovePlayer;

class HopBot : public Component {
  BG_COMPONENT(HopBot)
 public:
  // How far from the circle's middle the ball may come down through it.
  float aim = 0.2f;
  int framesBetweenTaps = 4;

  void update() override;

 private:
  bool wantsHop(glm::vec2 ball, glm::vec2 velocity, const MovePlayer& player, float g, const GameObject& circle) const;

  int cooldown_ = 0;
};

}  // namespace bg
