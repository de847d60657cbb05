#pragma once
// The props that dress a maze level: colours picked at random or taken from
// the grandparent, spinning and bobbing objects, animations that start late,
// and the level camera that follows the ball and widens its view on a win.

#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class QButtonCanvas;

class QRandomColor : public Component {
  BG_COMPONENT(QRandomColor)
 public:
  std::vector<Color> colors;
  bool flag = false;  // false: one random colour; true: the grandparent's, every frame

  void start() override;
  void update() override;
};

class QRotate : public Component {
  BG_COMPONENT(QRotate)
 public:
  bool doRotate = true;
  glm::vec3 angles{0.0f, 2.0f, 0.0f};  // degrees about the own axes, per frame
  bool doLevitate = false;
  float magnitude = 0.2f;
  float frequency = 180.0f;  // degrees of the bob's phase per second
  glm::vec3 initialPos{0.0f};

  void start() override;
  void update() override;
};

class AnimDelay64 : public Component {
  BG_COMPONENT(AnimDelay64)
 public:
  float delay = 1.0f;

  void start() override;
};

class QCameraFollow : public Component {
  BG_COMPONENT(QCameraFollow)
 public:
  GameObject target;
  glm::vec3 offset{0.0f};
  float damp = 0.2f;
  float endFOV = 70.0f;
  // World units; the least step the camera takes (see lateUpdate).
  static constexpr float kLeastStep = 1e-4f;
  Ref<QButtonCanvas> buttonCanvas;

  void start() override;
  void lateUpdate() override;
};

}  // namespace bg
