#pragma once
// Camera_Behavior, on the camera: follows the ball down the tower, never up,
// and snaps back to its starting place on the controller's reset request.

#include "platform/scene_graph.h"

namespace bg {

class Camera_Behavior : public Component {
  BG_COMPONENT(Camera_Behavior)
 public:
  // Request of the controller: back to the start (served next frame).
  static inline bool resetCamera = false;

  GameObject player;
  float yOffset = 0.0f;
  glm::vec3 initialPos{0.0f};
  float initialDeltaY = 0.0f;
  float minimumPlayerY = 0.0f;  // lowest ball height seen; 0 at start

  void start() override;
  void update() override;
};

}  // namespace bg
