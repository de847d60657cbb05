#pragma once
// MouseRotation, on a maze level's board: a drag across the screen tilts the
// board about the world's x and z axes (the arrow keys, WASD and a game
// controller's left stick too, on a desktop), only while the ball touches it,
// and every frame the board is held within its tilt limits at its first yaw. While the ball touches the board it
// rides along as the board's child (or as the child of the lift it is on) under
// the strong gravity; once it leaves, the weaker gravity holds.

#include <glm/glm.hpp>

#include "platform/scene_graph.h"

namespace bg {

class QButtonCanvas;

class MouseRotation : public Component {
  BG_COMPONENT(MouseRotation)
 public:
  float rotSpeed = 4300.0f;
  glm::vec2 xClamp{-25.0f, 25.0f};
  glm::vec2 zClamp{-25.0f, 25.0f};
  float initialY = 0.0f;
  bool collided = false;
  Ref<QButtonCanvas> buttonCanvas;
  // Degrees per second that a held arrow key (or a stick pushed all the way) tilts by.
  float keyTiltSpeed = 40.0f;

  void start() override;
  void lateUpdate() override;
  void onContactBegin(const Contact& c) override;
  void onContactStay(const Contact& c) override;
  void onContactEnd(const Contact& c) override;
  void onTriggerBegin(const Contact& c) override;
  void onTriggerStay(const Contact& c) override;
  // The lift passes on what its platform and volume meet: it is part of the board.
  void ballTouches(GameObject ball);

 private:
  void tilt(float aboutX, float aboutZ);
  void ballLeft(GameObject ball);
};

}  // namespace bg
