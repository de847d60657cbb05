/*
 * The camera turns its object's position and rotation into view and projection matrices and
 * converts points between the world and screen pixels. screenToWorldPoint() undoes the projection
 * by hand from the same fields, so it must change together with projection(). Separately, the
 * paint layer methods cut an axis into numbered slabs that repeat, one mapping a place to its
 * layer and the other a layer to its bounds.
 */
#include "platform/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

#include "platform/world.h"

namespace bg {

Camera* Camera::main(const World& world) {
  Camera* first = nullptr;
  for (Component* component : world.componentsOfType<Camera>()) {
    if (!component->isActiveAndEnabled()) continue;
    auto* c = static_cast<Camera*>(component);
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::paintLayerAt(float along) const {
  if (paintPeriod <= 0.0f || paintBounds.empty()) return 0;
  const float first = paintBounds.front();
  // Rounding down, not towards zero, keeps the offset within one period below the first bound too.
  // With period 10 and bounds 0 and 4, -3 gives periods -1, offset 7 and layer -1.
  const float periods = std::floor((along - first) / paintPeriod);
  const float offset = along - first - periods * paintPeriod;
  int within = 0;
  while (within + 1 < int(paintBounds.size()) && paintBounds[std::size_t(within) + 1] - first <= offset) ++within;
  return int(periods) * int(paintBounds.size()) + within;
}

std::pair<float, float> Camera::paintLayerSpan(int layer) const {
  if (paintPeriod <= 0.0f || paintBounds.empty())
    return {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  const int count = int(paintBounds.size());
  // Integer division rounds towards zero, so negative layers are rounded down by hand. With the
  // same bounds, layer -1 gives periods -1 and within 1, hence the span -6 to 0.
  const int periods = layer >= 0 ? layer / count : -((-layer + count - 1) / count);
  const int within = layer - periods * count;
  const float base = float(periods) * paintPeriod;
  const float lo = base + paintBounds[std::size_t(within)];
  const float hi = within + 1 < count ? base + paintBounds[std::size_t(within) + 1] : base + paintBounds.front() + paintPeriod;
  return {lo, hi};
}

glm::mat4 Camera::view() const {
  GameObject o = gameObject();
  // Rigid part only: a camera's scale does not distort the picture.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
  return glm::inverse(m);
}

glm::mat4 Camera::projection(float aspect) const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::screenPointToRay(glm::vec2 screen, glm::vec2 size) const {
  // Two points on the same pixel, one unit of depth apart, give the direction for both
  // projections. The ray starts on the near plane, not at the eye.
  glm::vec3 nearPoint = screenToWorldPoint({screen, nearClip}, size);
  glm::vec3 farPoint = screenToWorldPoint({screen, nearClip + 1.0f}, size);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::vec2 size) const {
  glm::vec4 viewPos = view() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projection(size.x / size.y) * viewPos;
  // In perspective w is the depth in front of the camera, zero for a point level with it. The z
  // returned is negative behind the camera, where x and y come out mirrored.
  glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, viewPos.z};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen, glm::vec2 size) const {
  float aspect = size.x / size.y;
  glm::vec2 ndc{screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f};
  glm::vec3 viewPos;
  if (orthographic) {
    viewPos = {ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, screen.z};
  } else {
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Half the visible height at a distance is t times that distance: at 60 degrees and 10 units,
    // about 5.77. At distance 0 all pixels give the camera's own position.
    viewPos = {ndc.x * t * aspect * screen.z, ndc.y * t * screen.z, screen.z};
  }
  return glm::vec3(glm::inverse(view()) * glm::vec4(viewPos, 1.0f));
}

}  // namespace bg
