#pragma once
// Eye: the moving eye of the eye character. It keeps an eye picture on the
// ball, blinks it at every hop and turns it a little further each time.
#include "platform/coroutine.h"
#include "platform/scene_graph.h"

namespace bg {

class Eye : public Component {
  BG_COMPONENT(Eye)
 public:
  // Scene values on the character template. A copy of a character finds its
  // own objects again by these names below its root.
  GameObject eyeContainer;
  GameObject eye;
  GameObject eyeIn;
  float stepAngle = 30.0f;
  float smooth = 0.08f;
  glm::vec3 initEyePos{0.0f};
  glm::vec3 initEyeInPos{0.0f};
  float targetZ = 0.0f;
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void SetUpInitProperties();
  void BlinkThenRotate();
  Routine WaitAndRotate();
  void EyeInCenter();
  void DeActive();

  void awake() override;
  void onEnable() override;
  void update() override;
};

}  // namespace bg
