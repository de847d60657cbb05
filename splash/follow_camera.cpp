/*
 * Measures the x and z offset to the ball once in start and adds it to the ball's position each
 * frame; without a ball nothing moves.
 */
#include "splash/follow_camera.h"

namespace bg {

void followCamera::start() {
  if (!gameObje) return;
  const glm::vec3 camera = gameObject().position();
  const glm::vec3 ball = gameObje.position();
  xPos = camera.x - ball.x;
  zPos = camera.z - ball.z;
}

void followCamera::update() {
  if (!gameObje) return;
  const glm::vec3 ball = gameObje.position();
  gameObject().setPosition({ball.x + xPos, kHeight, ball.z + zPos});
}

}  // namespace bg
