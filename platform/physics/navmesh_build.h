#pragma once
// The navigation mesh build: triangles in, Detour tile data out. A pure
// function of its input, so it may run on another thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/navigation.h"

namespace bg::nav {

// World-space triangles; blocking ones are obstacles, never walked on.
struct Geometry {
  std::vector<float> vertices;  // x, y, z
  std::vector<int> indices;     // three per triangle
  std::vector<bool> walkable;   // one per triangle
  void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool walk);
  // The six faces of a box (corners in its object's space, placed by
  // `toWorld`), each triangle turned to face outwards, so only the top is
  // walked on.
  void addBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size, bool walk);
  std::size_t triangleCount() const { return walkable.size(); }
  // The very same numbers (bit for bit), so equal geometry bakes an equal mesh.
  bool same(const Geometry& o) const;
};

// Tile data in Detour's allocation, freed with it unless a mesh takes it over.
struct TileData {
  struct Free {
    void operator()(unsigned char* p) const;
  };
  std::unique_ptr<unsigned char, Free> data;
  int size = 0;
};

// Empty data and the reason on failure.
TileData buildTile(const Geometry& geometry, const NavMeshBuildSettings& settings, std::string& error);

}  // namespace bg::nav
