#pragma once
// Cameras. The world's axes are y up, x right and z forward (away from a camera
// with no rotation), as the games' coordinates expect.

#include <glm/glm.hpp>

#include "platform/scene_graph.h"

namespace bg {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
  BG_COMPONENT(Camera)
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the visible height, in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int depth = 0;  // cameras draw in rising depth
  bool clearColor = true;  // false: draws over the cameras before it (only depth is cleared)

  // The camera tagged "MainCamera" if one is active, else the first active camera.
  static Camera* main(const World& world);

  glm::mat4 view() const;
  glm::mat4 projection(float aspect) const;
  // Screen points are pixels, origin bottom left; z of a screen point is the
  // distance in front of the camera.
  Ray screenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;
  glm::vec3 worldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
  glm::vec3 screenToWorldPoint(glm::vec3 screen, glm::vec2 screenSize) const;
};

}  // namespace bg
