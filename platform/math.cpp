/*
 * Builds placements and rotations with GLM and steps, blends or wraps plain values. eulerToQuat()
 * and quatToEuler() must keep the same order of axes, or angles would not survive the way there
 * and back.
 */
#include "platform/math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace bg {

glm::mat4 placementMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

glm::quat eulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 quatToEuler(glm::quat q) {
  // The matrix is Ry * Rx * Rz, which GLM decomposes as YXZ.
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    d[i] = std::fmod(d[i], 360.0f);
    if (d[i] < 0.0f) d[i] += 360.0f;
    // Rounding can leave a tiny negative angle that becomes almost 360 above; it is taken as 0.
    if (d[i] >= 360.0f - 1e-4f) d[i] = 0.0f;
    d[i] += 0.0f;  // no negative zero
  }
  return d;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters for a negative maxDistance, where the division below would otherwise be
  // by 0.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Using floor makes negative t wrap upwards: repeat(-1, 3) is -1 + 3 = 2. The length must not be
// 0.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Rises to length and falls back over a period of twice the length: pingPong(5, 3) is 3 - |5 - 3|
// = 1.
float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

}  // namespace bg
