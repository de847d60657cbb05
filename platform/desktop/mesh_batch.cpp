/*
 * Gathers placed meshes into one world-space vertex array and keeps it between frames. A batch is
 * found by the fold of its members' keys; on a miss its vertices come from a second cache with an
 * entry for each placed mesh, so when one member moves, just that one is transformed again. Both
 * caches mark what is asked for, and releaseUnused() drops the unmarked entries and clears the
 * other marks, so it belongs after a frame's batches.
 */
#include "platform/desktop/mesh_batch.h"

#include <epoxy/gl.h>

#include "platform/desktop/damage.h"

namespace bg {

std::uint64_t PlacedMesh::key() const {
  struct {
    std::uint64_t serial;
    glm::mat4 model;
    glm::vec4 color, clip0, clip1;
    float gloss;
  } fields{serial, model, color, clip[0], clip[1], gloss};
  // Up to the gloss: the padding after it is not set.
  return hashBytes(&fields, sizeof(std::uint64_t) + sizeof(glm::mat4) + 3 * sizeof(glm::vec4) + sizeof(float));
}

void MeshBatches::free(Gpu& g) {
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  glDeleteVertexArrays(1, &g.vao);
}

MeshBatches::~MeshBatches() {
  for (auto& [key, g] : batches_) free(g);
  for (Gpu& g : spare_) free(g);
}

void MeshBatches::place(const PlacedMesh& m, std::vector<float>& out) {
  // The inverse transpose keeps normals square to their surface under uneven scales; their length
  // is not restored here.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m.model)));
  const std::vector<glm::vec3>& positions = m.mesh->positions;
  const std::vector<glm::vec3>& normals = m.mesh->normals;
  out.reserve(out.size() + positions.size() * kFloats);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3 p(m.model * glm::vec4(positions[i], 1.0f));
    const glm::vec3 n = normal * (i < normals.size() ? normals[i] : glm::vec3(0, 1, 0));
    const glm::vec4 &a = m.clip[0], &b = m.clip[1];
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, m.color.x, m.color.y, m.color.z, m.color.w, m.gloss, a.x, a.y,
                           a.z, a.w, b.x, b.y, b.z, b.w});
  }
}

MeshBatches::Drawn MeshBatches::batch(const std::vector<PlacedMesh>& members, const std::vector<std::uint64_t>& keys) {
  std::uint64_t signature = 0;
  for (std::uint64_t k : keys) signature = foldKey(signature, k);
  Gpu& g = batches_[signature];
  g.used = true;
  if (g.vao) {
    // The members' own entries are marked too, or they would be dropped while the batch stands and
    // all be placed again once one member moves.
    for (std::uint64_t k : keys)
      if (auto it = placed_.find(k); it != placed_.end()) it->second.used = true;
    return {g.vao, g.count};
  }
  vertices_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < members.size(); ++i) {
    Placed& p = placed_[keys[i]];
    p.used = true;
    if (p.vertices.empty()) place(members[i], p.vertices);
    // After a mesh of 24 vertices, 456 floats / 19 gives a base of 24, so the next mesh's index 0
    // becomes 24.
    const auto base = std::uint32_t(vertices_.size() / kFloats);
    vertices_.insert(vertices_.end(), p.vertices.begin(), p.vertices.end());
    for (std::uint32_t index : *members[i].indices) indices_.push_back(base + index);
  }
  if (!spare_.empty()) {
    // Just the GL names carry over: the buffers and attributes are set anew below.
    const Gpu reuse = spare_.back();
    spare_.pop_back();
    g.vao = reuse.vao;
    g.vbo = reuse.vbo;
    g.ibo = reuse.ibo;
  } else {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(), GL_STATIC_DRAW);
  // This binding is recorded in the bound vertex array, so the array must stay bound until the
  // uploads and attributes are done.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
               GL_STATIC_DRAW);
  constexpr GLsizei stride = kFloats * sizeof(float);
  const struct {
    unsigned location;
    int size, offset;
  } attributes[] = {{kMeshPosition, 3, 0}, {kMeshNormal, 3, 3}, {kMeshColor, 4, 6},
                    {kMeshGloss, 1, 10},   {kMeshClip0, 4, 11}, {kMeshClip1, 4, 15}};
  for (const auto& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(std::size_t(a.offset) * sizeof(float)));
  }
  glBindVertexArray(0);
  g.count = int(indices_.size());
  return {g.vao, g.count};
}

void MeshBatches::releaseUnused() {
  // Enough spare objects for a frame whose batches all changed (a tilting board).
  constexpr std::size_t kMostSpare = 64;
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (!it->second.used) {
      if (spare_.size() < kMostSpare)
        spare_.push_back(it->second);
      else
        free(it->second);
      it = batches_.erase(it);
    } else {
      // Without a new request before the next call, the entry goes then.
      it->second.used = false;
      ++it;
    }
  }
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (!it->second.used) {
      it = placed_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace bg
