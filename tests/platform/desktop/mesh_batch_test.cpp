// A batch's vertices: each mesh placed in the world as its own draw places it,
// and a key that tells apart every change that moves its pixels.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "platform/desktop/mesh_batch.h"

namespace bg {
namespace {

TEST(MeshBatch, PlacesPositionsAndNormalsInTheWorldWithColourGlossAndPlanes) {
  const MeshPtr box = makeBox(glm::vec3(1.0f, 2.0f, 3.0f));
  const std::vector<std::uint32_t> indices = outwardWinding(*box);
  // Moved, turned and stretched unevenly: normals need the inverse transpose.
  const glm::mat4 model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(4, 5, 6)), 0.7f,
                                                 glm::vec3(0, 1, 0)),
                                     glm::vec3(2.0f, 1.0f, 0.5f));
  PlacedMesh m{box.get(), &indices, 9, model, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f), 0.3f,
               {glm::vec4(0, 1, 0, -1), glm::vec4(0, -1, 0, 2)}};
  std::vector<float> v;
  MeshBatches::place(m, v);
  ASSERT_EQ(v.size(), box->positions.size() * MeshBatches::kFloats);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  for (std::size_t i = 0; i < box->positions.size(); ++i) {
    const float* f = &v[i * MeshBatches::kFloats];
    const glm::vec3 p(model * glm::vec4(box->positions[i], 1.0f));
    const glm::vec3 n = normalMatrix * box->normals[i];
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(f[k], p[k]);
      EXPECT_FLOAT_EQ(f[3 + k], n[k]);
    }
    // The normal still points out of the placed box: away from its centre.
    EXPECT_GT(glm::dot(glm::vec3(f[3], f[4], f[5]), p - glm::vec3(4, 5, 6)), 0.0f);
    const float rest[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.3f, 0, 1, 0, -1, 0, -1, 0, 2};
    for (int k = 0; k < 13; ++k) EXPECT_FLOAT_EQ(f[6 + k], rest[k]);
  }
}

TEST(MeshBatch, KeyChangesWithEverythingTheVerticesDependOn) {
  const MeshPtr box = makeBox();
  const std::vector<std::uint32_t> indices = outwardWinding(*box);
  const PlacedMesh base{box.get(), &indices, 1, glm::mat4(1.0f), glm::vec4(1.0f), 0.5f, {}};
  PlacedMesh same = base;
  EXPECT_EQ(same.key(), base.key());
  std::vector<PlacedMesh> changed(5, base);
  changed[0].serial = 2;
  changed[1].model[3].x = 1e-4f;
  changed[2].color.w = 0.5f;
  changed[3].gloss = 0.25f;
  changed[4].clip[1].w = 3.0f;
  for (const PlacedMesh& c : changed) EXPECT_NE(c.key(), base.key());
}

}  // namespace
}  // namespace bg
