/*
 * Moves the eye container along with the player and eases its rotation toward a target that each
 * hop shifts. A hop hides the container, and a short coroutine shows it again and sets the new
 * target, unless the game ended in between. The positions recorded on waking are what every reset
 * returns to.
 */
#include "hop/eye.h"

#include <algorithm>

#include "hop/game_manager.h"
#include "hop/rotation.h"
#include "platform/engine.h"

namespace bg {

void Eye::awake() {
  // Handles are not remapped into copies: a copy of the character looks for
  // its own eye under its own root.
  GameObject root = gameObject().root();
  if (!eyeContainer || !eyeContainer.isChildOf(root)) {
    eyeContainer = root.findChild("EyeContainer");
    eye = eyeContainer ? eyeContainer.findChild("Eye") : GameObject();
    eyeIn = eye ? eye.findChild("EyeIn") : GameObject();
  }
  // Recorded before onEnable writes them back; otherwise the eye would jump to zero.
  if (eye) initEyePos = eye.localPosition();
  if (eyeIn) initEyeInPos = eyeIn.localPosition();
}

void Eye::onEnable() { SetUpInitProperties(); }

void Eye::SetUpInitProperties() {
  if (eyeContainer) eyeContainer.setActive(true);
  if (eye) eye.setLocalPosition(initEyePos);
  if (eyeIn) eyeIn.setLocalPosition(initEyeInPos);
  targetRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void Eye::update() {
  GameManager* gm = GameManager::instance.get();
  if (!eyeContainer || !gm || !gm->Player) return;
  const glm::vec3 p = gm->Player.position();
  eyeContainer.setPosition({p.x, p.y, eyeContainer.position().z});
  // The clamp keeps a long frame from overshooting: smooth 6 at 1/60 s gives 0.1, while a
  // one-second frame gives 1.
  const float t = std::clamp(engine().time().deltaTime() * smooth, 0.0f, 1.0f);
  eyeContainer.setRotation(nlerp(eyeContainer.rotation(), targetRotation, t));
}

void Eye::BlinkThenRotate() {
  if (eye && eye.localPosition() != initEyePos) eye.setLocalPosition(initEyePos);
  if (eyeIn && eyeIn.localPosition() != initEyeInPos) eyeIn.setLocalPosition(initEyeInPos);
  if (eyeContainer) eyeContainer.setActive(false);
  startCoroutine(WaitAndRotate());
}

Routine Eye::WaitAndRotate() {
  co_await seconds(0.08);
  GameManager* gm = GameManager::instance.get();
  // Leaves the eye hidden, as DeActive put it.
  if (gm && gm->IsGameOver) co_return;
  if (!eyeContainer) co_return;
  eyeContainer.setActive(true);
  // Counts from the angle reached, not the old target: a hop at 80 degrees with a step of 30 aims
  // for 50.
  targetZ = eyeContainer.eulerAngles().z - stepAngle;
  targetRotation = rotationZ(targetZ);
}

void Eye::EyeInCenter() {
  if (eye) eye.setLocalPosition({0.0f, 0.0f, initEyePos.z});
  if (eyeIn) eyeIn.setLocalPosition({0.0f, 0.0f, initEyeInPos.z});
}

void Eye::DeActive() {
  if (eyeContainer) eyeContainer.setActive(false);
}

}  // namespace bg
