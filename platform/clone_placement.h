#pragma once
// How a fresh copy, of an object or of a template, takes its name and place.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene_graph.h"

namespace bg {

struct ClonePose {
  glm::vec3 position;
  glm::quat rotation;
};

// Named "<name>(Clone)", put under `parent` if it lives (keeping its local
// pose), then moved to `pose` in world space when one is given.
inline void placeClone(GameObject clone, GameObject parent, const ClonePose* pose) {
  if (!clone.alive()) return;
  clone.setName(clone.name() + "(Clone)");
  if (parent.alive()) clone.setParent(parent, false);
  if (pose) {
    clone.setPosition(pose->position);
    clone.setRotation(pose->rotation);
  }
}

}  // namespace bg
