#pragma once
// LineVertical: a vertical line of an upper and a lower part that slide apart
// once the circle before it has been passed (or the game is over).
#include "platform/scene_graph.h"

namespace bg {

class LineVertical : public Component {
  BG_COMPONENT(LineVertical)
 public:
  float velocity = 9.0f;  // units per second of each part while opening
  bool CanMoveAway = false;
  GameObject lineVerticalUp;
  GameObject lineVerticalDown;
  float lineUpPosY = 0.0f;
  float lineDownPosY = 0.0f;

  // Closes the line: both parts back at their closed places.
  void SetInitial();

  void awake() override;
  void update() override;
};

}  // namespace bg
