/*
 * Builds simple shapes as triangle lists with a normal for each vertex, and measures and rewinds
 * such lists. Flat faces get vertices of their own, as a corner shared between faces would need
 * several normals at once; round surfaces take radial normals to look smooth. The makers don't
 * keep to one winding order, so the normals decide which side is out, and outwardWinding() orders
 * the corners to match.
 */
#include "platform/mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bg {

// An empty mesh gives the origin for both bounds. Starting from the first vertex keeps the origin
// out of the bounds of a mesh that lies away from it.
glm::vec3 Mesh::boundsMin() const {
  glm::vec3 m(0.0f);
  if (positions.empty()) return m;
  m = positions.front();
  for (auto& p : positions) m = glm::min(m, p);
  return m;
}

glm::vec3 Mesh::boundsMax() const {
  glm::vec3 m(0.0f);
  if (positions.empty()) return m;
  m = positions.front();
  for (auto& p : positions) m = glm::max(m, p);
  return m;
}

std::vector<std::uint32_t> outwardWinding(const Mesh& mesh) {
  std::vector<std::uint32_t> out = mesh.indices;
  const std::size_t n = mesh.positions.size();
  // A missing normal counts as zero; with none at all the dot product below is 0 and the triangle
  // keeps its order.
  auto normalAt = [&](std::uint32_t i) { return i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f); };
  for (std::size_t t = 0; t + 2 < out.size(); t += 3) {
    const std::uint32_t a = out[t], b = out[t + 1], c = out[t + 2];
    // A triangle with an index out of range is passed on unchanged.
    if (a >= n || b >= n || c >= n) continue;
    const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // The cross product points to the side from which a, b, c run counter-clockwise. For
    // makeQuad() it is +z while the normals are -z, so the dot product is negative and swapping
    // two corners turns the triangle round.
    if (glm::dot(face, normalAt(a) + normalAt(b) + normalAt(c)) < 0.0f) std::swap(out[t + 1], out[t + 2]);
  }
  return out;
}

void appendQuad(Mesh& m, const glm::vec3 (&corners)[4], const glm::vec3 (&normals)[4]) {
  // Taken before the corners are added, so the indices below count from this quad's first vertex.
  auto base = std::uint32_t(m.positions.size());
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(normals[i]);
  }
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run in order
  // around the edge.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

void appendQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  appendQuad(m, {a, b, c, d}, {n, n, n, n});
}

namespace {

glm::vec3 polar(float radius, float radians, float y) { return {radius * std::cos(radians), y, radius * std::sin(radians)}; }

}  // namespace

// Rows of vertices run from the top pole (phi 0) to the bottom one. Each row repeats its first
// point at the end, so the defaults give 17 rows of 25 vertices. Both segments and rings must be
// above 0, as they are divisors.
MeshPtr makeSphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  for (int r = 0; r <= rings; ++r) {
    float v = float(r) / float(rings);
    float phi = v * glm::pi<float>();
    for (int s = 0; s <= segments; ++s) {
      float theta = float(s) / float(segments) * glm::two_pi<float>();
      glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
    }
  }
  auto row = std::uint32_t(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Vertex b lies right below a, one row on. In the first and last ring one triangle of each
      // cell shrinks to a line at the pole.
      std::uint32_t a = std::uint32_t(r) * row + std::uint32_t(s), b = a + row;
      for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) m->indices.push_back(i);
    }
  return m;
}

MeshPtr makeBox(glm::vec3 size) {
  auto m = std::make_shared<Mesh>();
  glm::vec3 h = size * 0.5f;
  // Each face from its normal and two in-plane axes.
  const glm::vec3 axes[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                                {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
                                {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (auto& f : axes) {
    // Multiplying a unit axis by h leaves the half size along that axis with its sign, so n plus
    // or minus u and v lands on the corners, also when the sides differ.
    glm::vec3 n = f[0] * h, u = f[1] * h, v = f[2] * h;
    appendQuad(*m, n - u - v, n + u - v, n + u + v, n - u + v, f[0]);
  }
  return m;
}

MeshPtr makeCylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  for (int s = 0; s < segments; ++s) {
    float a0 = float(s) / float(segments) * glm::two_pi<float>();
    float a1 = float(s + 1) / float(segments) * glm::two_pi<float>();
    glm::vec3 p0 = polar(radius, a0, 0), p1 = polar(radius, a1, 0);
    // Side with smooth normals.
    auto base = std::uint32_t(m->positions.size());
    for (auto [p, y] : {std::pair{p0, -h}, {p1, -h}, {p1, h}, {p0, h}}) {
      m->positions.push_back({p.x, y, p.z});
      // Here p has y = 0, so the normal points straight out from the axis, and neighbouring
      // segments agree on it at their common edge.
      m->normals.push_back(glm::normalize(p));
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    // Caps as fans of triangles.
    for (float y : {h, -h}) {
      auto c = std::uint32_t(m->positions.size());
      glm::vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
      // Both caps list their corners in the same order, so the top one winds against its normal;
      // outwardWinding() swaps it.
      for (glm::vec3 p : {glm::vec3(0, y, 0), glm::vec3(p0.x, y, p0.z), glm::vec3(p1.x, y, p1.z)}) {
        m->positions.push_back(p);
        m->normals.push_back(n);
      }
      for (std::uint32_t i : {0u, 1u, 2u}) m->indices.push_back(c + i);
    }
  }
  return m;
}

MeshPtr makeDisc(float inner, float outer, float height, const std::vector<AngleRange>& gaps, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  auto inGap = [&](float degrees) {
    for (const AngleRange& g : gaps) {
      // Both angles are measured from the gap's start, so a gap may cross 0: for 350 to 10, the
      // angle 5 gives 15 and the length is 20, which is inside. Adding 720 keeps fmod's input from
      // going negative for ordinary angles.
      float d = std::fmod(degrees - g.start + 720.0f, 360.0f);
      float len = std::fmod(g.end - g.start + 720.0f, 360.0f);
      if (d < len) return true;
    }
    return false;
  };
  float step = 360.0f / float(segments);
  for (int s = 0; s < segments; ++s) {
    float d0 = float(s) * step, d1 = d0 + step;
    // A segment is kept or cut whole, by its middle. With 64 segments of 5.625 degrees, a gap from
    // 0 to 30 removes the five with middles up to 25.3125, so the opening is 28.125 degrees wide.
    if (inGap(d0 + step * 0.5f)) continue;
    // Tests the middles of the two neighbours, so a wall is built just where this segment borders
    // on a cut.
    bool openBefore = inGap(d0 - step * 0.5f), openAfter = inGap(d1 + step * 0.5f);
    float a0 = glm::radians(d0), a1 = glm::radians(d1);
    glm::vec3 i0 = polar(inner, a0, 0), i1 = polar(inner, a1, 0), o0 = polar(outer, a0, 0), o1 = polar(outer, a1, 0);
    auto at = [](glm::vec3 p, float y) { return glm::vec3(p.x, y, p.z); };
    appendQuad(*m, at(i0, h), at(i1, h), at(o1, h), at(o0, h), {0, 1, 0});
    appendQuad(*m, at(i0, -h), at(o0, -h), at(o1, -h), at(i1, -h), {0, -1, 0});
    // The rims are round: each corner has the radial normal of its angle, so
    // the light runs smoothly along them instead of stepping from segment to segment.
    const glm::vec3 r0 = polar(1, a0, 0), r1 = polar(1, a1, 0);
    appendQuad(*m, {at(o0, -h), at(o0, h), at(o1, h), at(o1, -h)}, {r0, r0, r1, r1});
    // A disc with no hole has no inner rim.
    if (inner > 0.0f) appendQuad(*m, {at(i0, -h), at(i1, -h), at(i1, h), at(i0, h)}, {-r0, -r1, -r1, -r0});
    // The walls of a cut.
    glm::vec3 n0 = glm::normalize(polar(1, a0 - glm::half_pi<float>(), 0));
    if (openBefore) appendQuad(*m, at(i0, -h), at(i0, h), at(o0, h), at(o0, -h), n0);
    glm::vec3 n1 = glm::normalize(polar(1, a1 + glm::half_pi<float>(), 0));
    if (openAfter) appendQuad(*m, at(i1, -h), at(o1, -h), at(o1, h), at(i1, h), n1);
  }
  return m;
}

MeshPtr makeRamp(float width, float height, float length) {
  auto m = std::make_shared<Mesh>();
  float w = width * 0.5f, l = length * 0.5f;
  glm::vec3 bl{-w, 0, -l}, br{w, 0, -l}, fl{-w, 0, l}, fr{w, 0, l}, tl{-w, height, l}, tr{w, height, l};
  appendQuad(*m, bl, br, fr, fl, {0, -1, 0});
  appendQuad(*m, fl, fr, tr, tl, {0, 0, 1});
  // The slope runs along (0, height, length); its dot product with (0, length, -height) is 0, so
  // this normal stands upright on it.
  appendQuad(*m, bl, tl, tr, br, glm::normalize(glm::vec3(0, length, -height)));
  auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) {
    auto base = std::uint32_t(m->positions.size());
    for (glm::vec3 p : {a, b, c}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
    }
    for (std::uint32_t i : {0u, 1u, 2u}) m->indices.push_back(base + i);
  };
  tri(bl, fl, tl, {-1, 0, 0});
  tri(br, tr, fr, {1, 0, 0});
  return m;
}

MeshPtr makeQuad(glm::vec2 size) {
  auto m = std::make_shared<Mesh>();
  glm::vec2 h = size * 0.5f;
  appendQuad(*m, {-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, -1});
  return m;
}

}  // namespace bg
