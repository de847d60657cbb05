#include "platform/desktop/mesh_footprint.h"

#include <algorithm>
#include <vector>

namespace bg {

namespace {

// A point of the box in clip space, with its place along the slab's axis.
struct Corner {
  glm::vec4 clip;
  float along;
};

Corner mix(const Corner& a, const Corner& b, float t) { return {a.clip + (b.clip - a.clip) * t, a.along + (b.along - a.along) * t}; }

// Keeps the part of the polygon where `side` is at least 0 (Sutherland-Hodgman).
template <class Side>
void cut(std::vector<Corner>& polygon, std::vector<Corner>& scratch, Side side) {
  scratch.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Corner& a = polygon[i];
    const Corner& b = polygon[(i + 1) % polygon.size()];
    const float da = side(a), db = side(b);
    if (da >= 0.0f) scratch.push_back(a);
    if ((da >= 0.0f) != (db >= 0.0f)) scratch.push_back(mix(a, b, da / (da - db)));
  }
  polygon.swap(scratch);
}

}  // namespace

PixelBox projectedBox(const glm::mat4& mvp, glm::vec3 lo, glm::vec3 hi, const PixelBox& target, const MeshSlab* slab) {
  Corner corner[8];
  bool inside = true;  // every corner before the near plane and in the slab: nothing to cut
  for (int k = 0; k < 8; ++k) {
    const glm::vec4 p(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1.0f);
    corner[k] = {mvp * p, slab ? glm::dot(slab->along, p) : 0.0f};
    inside = inside && corner[k].clip.z + corner[k].clip.w >= 0.0f && corner[k].clip.w > 0.0f &&
             (!slab || (corner[k].along >= slab->from && corner[k].along <= slab->to));
  }
  // Every corner of the cut box lies on one of the box's faces (the near
  // plane and the slab's two parallel planes never meet in a point of their
  // own), so the faces cut to the planes hold them all.
  std::vector<Corner> points;
  if (inside) {
    points.assign(corner, corner + 8);
  } else {
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    std::vector<Corner> polygon, scratch;
    for (const auto& face : kFaces) {
      polygon.assign({corner[face[0]], corner[face[1]], corner[face[2]], corner[face[3]]});
      cut(polygon, scratch, [](const Corner& c) { return c.clip.z + c.clip.w; });
      if (slab) {
        cut(polygon, scratch, [&](const Corner& c) { return c.along - slab->from; });
        cut(polygon, scratch, [&](const Corner& c) { return slab->to - c.along; });
      }
      points.insert(points.end(), polygon.begin(), polygon.end());
    }
  }
  const glm::vec2 size(float(target.x1 - target.x0), float(target.y1 - target.y0));
  glm::vec2 min(1e30f), max(-1e30f);
  for (const Corner& c : points) {
    // On or before the near plane w is at least the near distance; a
    // projection without one (w never above 0) covers all it may.
    if (c.clip.w <= 1e-6f) return target;
    const glm::vec2 px = (glm::vec2(c.clip) / c.clip.w * 0.5f + 0.5f) * size;
    min = glm::min(min, px);
    max = glm::max(max, px);
  }
  if (points.empty()) return {};
  const glm::vec2 a = glm::clamp(glm::floor(min) - 1.0f, glm::vec2(0.0f), size);
  const glm::vec2 b = glm::clamp(glm::ceil(max) + 1.0f, glm::vec2(0.0f), size);
  return {target.x0 + int(a.x), target.y0 + int(a.y), target.x0 + int(b.x), target.y0 + int(b.y)};
}

}  // namespace bg
