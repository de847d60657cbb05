/*
 * Keeps the camera a fixed distance ahead of the ball while a game runs, then shakes it vertically
 * after a game over. lastX makes the follow one-way, and orgPos holds the resting height, taken at
 * start and again when a shake is armed.
 */
#include "hop/move_camera.h"

#include "hop/game_manager.h"
#include "platform/engine.h"

namespace bg {

const OperationTable& MoveCamera::ops() {
  static const OperationTable table{op<&MoveCamera::ShakeCamera>("ShakeCamera")};
  return table;
}

void MoveCamera::start() {
  gameManager = GameManager::instance;
  if (!gameManager || !gameManager->Player) {
    setEnabled(false);
    return;
  }
  orgPos = gameObject().position();
  lastX = gameManager->Player.position().x;
}

void MoveCamera::lateUpdate() {
  if (!gameManager) return;
  GameObject camera = gameObject();
  const bool over = gameManager->IsGameOver;
  if (!over && gameManager->Player) {
    const float x = gameManager->Player.position().x;
    if (x >= lastX) {
      const glm::vec3 p = camera.position();
      camera.setPosition({x + gameManager->Delta, p.y, p.z});
      lastX = x;
    }
  }
  if (shakeIntensity > 0.0f && over) {
    const glm::vec3 shaken = orgPos + engine().random().insideUnitSphere() * shakeIntensity;
    const glm::vec3 p = camera.position();
    camera.setPosition({p.x, shaken.y, p.z});
    // The decay is per frame, not per second: 0.25 falls by 0.012 each time and passes zero on the
    // 21st frame, which restores the height and switches the component off.
    shakeIntensity -= shakeDecay;
    if (shakeIntensity <= 0.0f) {
      // The shake is over: the camera comes to rest where it stood.
      camera.setPosition({p.x, orgPos.y, p.z});
      setEnabled(false);
    }
  }
  if (!over) {
    const glm::vec3 p = camera.position();
    camera.setPosition({p.x, orgPos.y, p.z});
  }
}

void MoveCamera::ShakeCamera() {
  orgPos = gameObject().position();
  shakeDecay = shakeDecayValue;
  shakeIntensity = shakeIntensityValue;
  if (shakeIntensity > 0.0f) setEnabled(true);
}

}  // namespace bg
