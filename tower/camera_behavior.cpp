/*
 * Holds the camera at the vertical gap measured at start from the player's lowest height so far.
 */
#include "tower/camera_behavior.h"

#include <algorithm>

namespace bg {

void Camera_Behavior::start() {
  initialPos = gameObject().position();
  if (player) initialDeltaY = player.position().y - initialPos.y;
}

void Camera_Behavior::update() {
  GameObject camera = gameObject();
  if (player) {
    minimumPlayerY = std::min(minimumPlayerY, player.position().y);
    glm::vec3 p = camera.position();
    camera.setPosition({p.x, minimumPlayerY - initialDeltaY + yOffset, p.z});
  }
  // Comes after the follow step, so the starting place wins in this frame.
  if (resetCamera) {
    minimumPlayerY = 0.0f;
    camera.setPosition(initialPos);
    resetCamera = false;
  }
}

}  // namespace bg
