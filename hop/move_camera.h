#pragma once
// MoveCamera: the camera follows the ball forward at a fixed lead and keeps its
// height during play; at the game over it stops following and shakes.
#include "platform/scene_graph.h"

namespace bg {

class GameManager;

class MoveCamera : public Component {
  BG_COMPONENT_OPS(MoveCamera)
 public:
  float shakeIntensityValue = 0.25f;  // scene values
  float shakeDecayValue = 0.012f;
  float shakeIntensity = 0.0f;
  float shakeDecay = 0.0f;
  float lastX = 0.0f;
  glm::vec3 orgPos{0.0f};
  Ref<GameManager> gameManager;

  // Arms a shake (the game-over handler). The game over has switched the
  // follow off; the shake switches this component on again for its run.
  void ShakeCamera();

  void start() override;
  void lateUpdate() override;
};

}  // namespace bg
