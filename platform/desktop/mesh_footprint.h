#pragma once
// The window pixels a mesh may cover: its box as placed, cut where the GL
// cuts what it draws (at the near plane, and to a slab of the world for a
// mesh drawn in pieces between two clip planes), projected. Conservative, a
// pixel more each way, for the display list's footprints. No GL here.

#include <glm/glm.hpp>

#include "platform/desktop/damage.h"

namespace bg {

// A slab of the world a mesh is cut to: the points whose `along` value lies in
// [from, to], where `along` is linear in the mesh's own coordinates (the
// placement's transpose times the world axis).
struct MeshSlab {
  glm::vec4 along{0.0f};
  float from = 0.0f, to = 0.0f;
};

// The pixels of `target` (window pixels) that the box `lo`-`hi` (mesh units)
// may cover under `mvp` (a projection of z in [-w, w]), cut at the near plane
// and to `slab` when given; empty when nothing of it lies before the eye.
PixelBox projectedBox(const glm::mat4& mvp, glm::vec3 lo, glm::vec3 hi, const PixelBox& target,
                      const MeshSlab* slab = nullptr);

}  // namespace bg
