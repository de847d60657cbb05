#pragma once
// Meshes made in code: triangle lists with normals, shared between renderers
// (and readable by mesh colliders). Every maker centres the shape on the origin
// unless it says otherwise.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace bg {

struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<std::uint32_t> indices;  // triangles; normals point outwards

  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// The mesh's triangles, each wound counter-clockwise seen from the side its
// corners' normals point to (whatever order its maker chose), as a renderer
// that culls back faces wants them.
std::vector<std::uint32_t> outwardWinding(const Mesh& mesh);

// Appends a quad a-b-c-d (in order around its edge) as two triangles, with a
// normal at each corner, or one normal for all.
void appendQuad(Mesh& m, const glm::vec3 (&corners)[4], const glm::vec3 (&normals)[4]);
void appendQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);

MeshPtr makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
MeshPtr makeBox(glm::vec3 size = glm::vec3(1.0f));
MeshPtr makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 32);
// A flat ring (a tower disc) in the x-z plane, from y = -height/2 to height/2,
// with the angular ranges listed in `gaps` cut out (degrees, [start, end),
// measured from +x towards +z).
struct AngleRange {
  float start = 0.0f;
  float end = 0.0f;
};
MeshPtr makeDisc(float innerRadius, float outerRadius, float height, const std::vector<AngleRange>& gaps = {},
                 int segments = 64);
// A wedge rising along +z: bottom face on y = 0, from height 0 at z = -length/2
// to `height` at z = +length/2.
MeshPtr makeRamp(float width, float height, float length);
MeshPtr makeQuad(glm::vec2 size = glm::vec2(1.0f));  // in the x-y plane, facing -z

}  // namespace bg
