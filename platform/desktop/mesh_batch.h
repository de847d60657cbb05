#pragma once
// Meshes drawn as one: a run of mesh draws with the same program and state
// costs one draw when their vertices go in one vertex array, placed in the
// world on the CPU (positions placed, normals turned by each mesh's normal
// matrix, each mesh's colour, gloss and clip planes with its every vertex). Software GL
// pays a fixed cost for each draw and its uniforms before any pixel, about
// as much as a small mesh's pixels. A batch is kept while the same meshes
// stand in the same places with the same colours (a town standing while the
// camera moves), and each placed mesh's vertices while it stands, so a frame
// pays only for what moved. Needs a current GL context for its whole life.

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/desktop/display_list.h"
#include "platform/mesh.h"

namespace bg {

// A mesh as a draw places it.
struct PlacedMesh {
  const Mesh* mesh = nullptr;
  const std::vector<std::uint32_t>* indices = nullptr;  // its triangles, wound outwards
  std::uint64_t serial = 0;  // of its upload: which mesh, as it was then
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  float gloss = 0.0f;
  glm::vec4 clip[2] = {glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, 0, 1)};  // planes in the world it is cut to
  // Of everything its vertices depend on.
  std::uint64_t key() const;
};

class MeshBatches {
 public:
  struct Drawn {
    unsigned vao = 0;
    int count = 0;  // indices
  };

  MeshBatches() = default;
  ~MeshBatches();
  MeshBatches(const MeshBatches&) = delete;
  MeshBatches& operator=(const MeshBatches&) = delete;

  // A vertex array of these meshes' triangles, in this order (uploaded now,
  // or kept from an earlier frame); `keys` holds each member's key().
  Drawn batch(const std::vector<PlacedMesh>& members, const std::vector<std::uint64_t>& keys);
  // Lets go of the batches and placed vertices not asked for since the last call.
  void releaseUnused();

  // The world-space vertices of a placed mesh, as a batch holds them: position,
  // normal, colour, gloss, clip planes (19 floats each).
  static void place(const PlacedMesh& m, std::vector<float>& out);
  static constexpr int kFloats = 19;

 private:
  struct Gpu {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
    bool used = false;
  };
  static void free(Gpu& g);
  struct Placed {
    std::vector<float> vertices;
    bool used = false;
  };
  std::unordered_map<std::uint64_t, Gpu> batches_;
  std::unordered_map<std::uint64_t, Placed> placed_;
  std::vector<Gpu> spare_;  // released batches' GL objects, to fill again
  std::vector<float> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace bg
