#pragma once
// HopBot: plays the hop game with `--bot` (and in scenarios) through the same
// input a player gives: it presses Space when the ball, falling, sinks below
// the height from which it would drop through the next circle.
#include "platform/scene_graph.h"

namespace bg {

class HopBot : public Component {
  BG_COMPONENT(HopBot)
 public:
  // How far above the circle's middle the ball is kept while it comes closer.
  float lead = 0.45f;
  int framesBetweenTaps = 8;

  void update() override;

 private:
  int cooldown_ = 0;
};

}  // namespace bg
