// How a kept picture is placed: pieces that cover its rect exactly once, the
// unblended ones only where its face is surely opaque (past the margin inside
// its straight sides, clear of its rounded corners).
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <vector>

#include "platform/desktop/kept_pictures.h"

namespace bg {
namespace {

bool inTriangle(glm::vec2 p, const glm::vec2* t) {
  auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  const float s0 = side(t[0], t[1], p), s1 = side(t[1], t[2], p), s2 = side(t[2], t[0], p);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

int count(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) n += inTriangle(p, &triangles[i]);
  return n;
}

// The face's own distance (negative inside), as the shape shader has it.
float faceDistance(const UiRect& face, float radius, glm::vec2 p) {
  const glm::vec2 half = face.size() * 0.5f;
  const glm::vec2 q = glm::abs(p - face.center()) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

struct Case {
  glm::vec2 half;
  UiRect face;
  float radius;
  glm::vec2 margin;
};

TEST(KeptPicturePieces, CoverThePictureOnceAndAreOpaqueOnlyInsideTheFace) {
  const Case cases[] = {
      {{150, 115}, {{-142, -107}, {142, 107}}, 23.5f, {0.94f, 0.94f}},  // a card
      {{150, 115}, {{-142, -107}, {142, 107}}, 0.0f, {0.5f, 1.5f}},     // a plain rect
      {{40, 30}, {{-30, -20}, {34, 26}}, 20.0f, {1.0f, 1.0f}},          // off centre, round ends
      {{20, 20}, {{-2, -2}, {2, 2}}, 1.0f, {3.0f, 3.0f}},               // thinner than its margins
  };
  std::vector<glm::vec2> opaque, blended;
  for (const Case& c : cases) {
    keptPicturePieces(c.half, &c.face, c.radius, c.margin, opaque, blended);
    // Points off any cut (a cut lies on some multiple of a hundredth).
    for (float y = -c.half.y + 0.137f; y < c.half.y; y += 0.731f)
      for (float x = -c.half.x + 0.291f; x < c.half.x; x += 0.613f) {
        const glm::vec2 p{x, y};
        const int o = count(opaque, p), b = count(blended, p);
        ASSERT_EQ(o + b, 1) << "at " << x << ", " << y << ", face half " << c.face.size().x * 0.5f;
        if (o) {
          const float d = faceDistance(c.face, c.radius, p);
          ASSERT_LE(d, -std::min(c.margin.x, c.margin.y) + 1e-3f) << "opaque at " << x << ", " << y;
        }
      }
    if (c.face.size().x > 4.0f * c.radius + 4.0f) {
      EXPECT_FALSE(opaque.empty());
    }
  }
  // Without a face it is all blended, one rect.
  keptPicturePieces({10, 5}, nullptr, 0.0f, {1, 1}, opaque, blended);
  EXPECT_TRUE(opaque.empty());
  EXPECT_EQ(count(blended, {9.9f, -4.9f}) + count(blended, {-9.9f, 4.9f}), 2);
}

}  // namespace
}  // namespace bg
