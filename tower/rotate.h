#pragma once
// Rotate, on decorations such as diamonds: hovers up and down and spins.

#include "platform/scene_graph.h"

namespace bg {

class Rotate : public Component {
  BG_COMPONENT(Rotate)
 public:
  bool doLevitate = true;
  float magnitude = 0.1f;     // hover amplitude, units
  float frequency = 180.0f;   // hover phase speed, degrees per second
  bool doRotate = true;
  glm::vec3 angles{0.0f, 2.0f, 0.0f};  // Euler degrees per frame
  glm::vec3 initialPos{0.0f};

  void start() override;
  void update() override;
};

}  // namespace bg
