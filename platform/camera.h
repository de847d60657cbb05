#pragma once
// Cameras. The world's axes are y up, x right and z forward (away from a camera
// with no rotation), as the games' coordinates expect.

#include <glm/glm.hpp>

#include <utility>
#include <vector>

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
  // Painter's order, for content that can promise it: the camera draws
  // without a depth buffer (on software GL the cheap way: straight into the
  // window, no depth to clear, test or copy), each thing over what came
  // before, in this order: by layer (slabs across `paintAxis`, those under
  // the eye bottom up, those over it top down, the eye's last), then by the
  // renderers' `paintOrder`, then far to near across the axis, then towards
  // the eye along it. Back faces are culled. A thing's place is the mean of
  // its mesh's vertices as placed (sprites, particles, trails: their
  // object's position). See docs/rendering.md.
  bool depthFree = false;
  glm::vec3 paintAxis{0.0f, 1.0f, 0.0f};  // unit length
  // The layers repeat every `paintPeriod` along the axis (0: all is one
  // layer), one beginning at each of `paintBounds` (rising, within one
  // period of the first) and at those plus any whole number of periods.
  float paintPeriod = 0.0f;
  std::vector<float> paintBounds{0.0f};
  // The layer that a point this far along the axis lies in, and a layer's
  // bounds along it (lowest first: a layer is drawn before the next one up).
  int paintLayerAt(float along) const;
  std::pair<float, float> paintLayerSpan(int layer) const;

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
