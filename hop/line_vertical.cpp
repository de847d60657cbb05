/*
 * Opens a line by sliding its two parts apart at a steady speed for as long as CanMoveAway is set;
 * awake stores the closed heights that SetInitial restores.
 */
#include "hop/line_vertical.h"

#include "platform/engine.h"

namespace bg {

void LineVertical::awake() {
  for (GameObject c : gameObject().children()) {
    if (c.name().find("Up") != std::string::npos) lineVerticalUp = c;
    else if (c.name().find("Down") != std::string::npos) lineVerticalDown = c;
  }
  if (lineVerticalDown) lineDownPosY = lineVerticalDown.localPosition().y;
  if (lineVerticalUp) lineUpPosY = lineVerticalUp.localPosition().y;
}

void LineVertical::update() {
  if (!CanMoveAway) return;
  // With velocity 9 and a frame of 0.02 s each part moves 0.18 units, so the gap grows by 0.36.
  const float step = velocity * engine().time().deltaTime();
  if (lineVerticalDown) lineVerticalDown.translate({0.0f, -step, 0.0f});
  if (lineVerticalUp) lineVerticalUp.translate({0.0f, step, 0.0f});
}

void LineVertical::SetInitial() {
  CanMoveAway = false;
  if (lineVerticalDown) lineVerticalDown.setLocalPosition({0.0f, lineDownPosY, lineVerticalDown.localPosition().z});
  if (lineVerticalUp) lineVerticalUp.setLocalPosition({0.0f, lineUpPosY, lineVerticalUp.localPosition().z});
}

}  // namespace bg
