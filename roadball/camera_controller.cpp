/*
 * Places the camera after the frame's updates; at visual scale 2 the default offset gives height
 * 12 and the visual's z minus 12.
 */
#include "roadball/camera_controller.h"

namespace bg {

void BCameraController::lateUpdate() {
  if (!PlayerTarget || PlayerTarget.childCount() == 0) return;
  GameObject visual = PlayerTarget.child(0);
  const glm::vec3 scale = visual.localScale();
  gameObject().setPosition(
      {PlayerTarget.position().x, offset.y * scale.y, visual.position().z + offset.z * scale.z});
}

}  // namespace bg
