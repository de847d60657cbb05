#pragma once
// BCameraController: the camera of "Game" follows the ball across the town and
// rises and backs off as the ball's visual grows; its rotation stays as the
// scene set it.

#include "platform/scene_graph.h"

namespace bg {

class BCameraController : public Component {
  BG_COMPONENT(BCameraController)
 public:
  GameObject PlayerTarget;  // the ball; its first child is the visual
  glm::vec3 offset{0.0f, 6.0f, -6.0f};  // only y and z count, per unit of the visual's scale

  void lateUpdate() override;
};

}  // namespace bg
