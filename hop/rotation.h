#pragma once
// The two rotation helpers of the hop game's turning pictures.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bg {

// The rotation about z by `degrees`.
inline glm::quat rotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

// Normalised linear interpolation of the components, along the shorter way.
inline glm::quat nlerp(glm::quat from, glm::quat to, float t) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  glm::quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
              from.z + (to.z - from.z) * t);
  return glm::normalize(q);
}

}  // namespace bg
