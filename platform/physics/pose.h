#pragma once
// An object's placement in the world, read once for the physics worlds.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/world_detail.h"

namespace bg::physics {

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool operator==(const Pose&) const = default;
};

// One walk up the parents, composing position, rotation and scale as the
// transform matrices do (the worlds read every collider each step).
Pose poseOf(GameObject o);

// Places an object in the world and returns where it ended up, as read back
// through its parents, so that the next comparison with its transform is exact.
inline Pose placeObject(GameObject o, glm::vec3 position, glm::quat rotation) {
  o.setPosition(position);
  o.setRotation(rotation);
  return poseOf(o);
}

}  // namespace bg::physics
