#pragma once
// Small math helpers on GLM that behaviours use: Euler angles in degrees with
// rotations applied about z, then x, then y (so a yaw turns around the world's
// up axis last), and the usual interpolation helpers.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bg {

glm::quat eulerToQuat(glm::vec3 degrees);
// Angles in [0, 360).
glm::vec3 quatToEuler(glm::quat q);

// An object's placement in its parent: moved, turned, then scaled.
glm::mat4 placementMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
float lerpClamped(float a, float b, float t);
// Repeats t in [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);

}  // namespace bg
