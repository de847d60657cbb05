// The window pixels a mesh's box may cover: cut at the near plane and to a
// slab, never missing a pixel the GL may draw, and tighter than the whole
// target where the old bound gave up.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <random>

#include "platform/desktop/mesh_footprint.h"

namespace bg {
namespace {

const PixelBox kTarget{0, 0, 720, 1280};
constexpr float kNear = 0.3f;

glm::mat4 viewProj(glm::vec3 eye, glm::vec3 at) {
  return glm::perspectiveLH_NO(glm::radians(60.0f), 720.0f / 1280.0f, kNear, 200.0f) *
         glm::lookAtLH(eye, at, glm::vec3(0, 1, 0));
}

// Where a point of the mesh lands in the target, or false when the GL cuts
// it away (behind the near plane, outside the view, outside the slab).
bool drawnAt(const glm::mat4& mvp, glm::vec3 p, const MeshSlab* slab, glm::vec2& px) {
  const glm::vec4 c = mvp * glm::vec4(p, 1.0f);
  if (c.z + c.w < 0.0f || c.w <= 0.0f) return false;
  if (slab) {
    const float along = glm::dot(slab->along, glm::vec4(p, 1.0f));
    if (along < slab->from || along > slab->to) return false;
  }
  const glm::vec2 ndc = glm::vec2(c) / c.w;
  if (glm::any(glm::greaterThan(glm::abs(ndc), glm::vec2(1.0f)))) return false;
  px = (ndc * 0.5f + 0.5f) * glm::vec2(720.0f, 1280.0f);
  return true;
}

// Every drawn point of the box (a grid through it, faces included) lies in the footprint.
void expectCovers(const glm::mat4& mvp, glm::vec3 lo, glm::vec3 hi, const MeshSlab* slab, const PixelBox& box) {
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j)
      for (int k = 0; k <= kSteps; ++k) {
        const glm::vec3 p = glm::mix(lo, hi, glm::vec3(i, j, k) / float(kSteps));
        glm::vec2 px;
        if (!drawnAt(mvp, p, slab, px)) continue;
        ASSERT_TRUE(px.x >= box.x0 && px.x <= box.x1 && px.y >= box.y0 && px.y <= box.y1)
            << "point " << p.x << " " << p.y << " " << p.z << " at " << px.x << " " << px.y << " outside " << box.x0
            << " " << box.y0 << " " << box.x1 << " " << box.y1;
      }
}

TEST(MeshFootprint, BoxWhollyBeforeTheEyeIsItsCornersRect) {
  const glm::mat4 mvp = viewProj({0, 0, -10}, {0, 0, 0});
  const PixelBox box = projectedBox(mvp, glm::vec3(-1), glm::vec3(1), kTarget);
  expectCovers(mvp, glm::vec3(-1), glm::vec3(1), nullptr, box);
  // A 2-unit cube 9-11 units away: a small part of the window around its middle.
  EXPECT_GT(box.x0, 200);
  EXPECT_LT(box.x1, 520);
  EXPECT_GT(box.y0, 450);
  EXPECT_LT(box.y1, 830);
}

TEST(MeshFootprint, BoxReachingBehindTheEyeIsCutAtTheNearPlane) {
  // The road under a camera looking down the road from above it: only the
  // lower part of the window shows it, where the old bound took all of it.
  const glm::mat4 mvp = viewProj({0, 3, 0}, {0, 0, 10});
  const glm::vec3 lo(-4, -0.1f, -20), hi(4, 0, 30);
  const PixelBox box = projectedBox(mvp, lo, hi, kTarget);
  expectCovers(mvp, lo, hi, nullptr, box);
  EXPECT_GT(box.y1 - box.y0, 0);
  EXPECT_LT(box.y1, 1280 * 3 / 4);
}

TEST(MeshFootprint, BoxWhollyBehindTheEyeCoversNothing) {
  const glm::mat4 mvp = viewProj({0, 0, 0}, {0, 0, 10});
  EXPECT_TRUE(projectedBox(mvp, glm::vec3(-1, -1, -5), glm::vec3(1, 1, -2), kTarget).empty());
}

TEST(MeshFootprint, SliceOfAPoleCoversItsSlabOnly) {
  // A pole through stacked layers seen from above and aside, cut to one layer.
  const glm::mat4 mvp = viewProj({0, 6, -8}, {0, 0, 0});
  const glm::vec3 lo(-0.5f, -20, -0.5f), hi(0.5f, 20, 0.5f);
  const MeshSlab slab{glm::vec4(0, 1, 0, 0), -1.0f, 0.0f};
  const PixelBox whole = projectedBox(mvp, lo, hi, kTarget), piece = projectedBox(mvp, lo, hi, kTarget, &slab);
  expectCovers(mvp, lo, hi, &slab, piece);
  EXPECT_LT(piece.area() * 4, whole.area());
  // A slab the box does not reach: nothing.
  const MeshSlab above{glm::vec4(0, 1, 0, 0), 25.0f, 26.0f};
  EXPECT_TRUE(projectedBox(mvp, lo, hi, kTarget, &above).empty());
}

TEST(MeshFootprint, RandomBoxesAndSlabsAreCoveredAndPlacedInTheTarget) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> u(-6.0f, 6.0f);
  const PixelBox target{40, 100, 760, 1380};  // a picture with bars below and left
  for (int n = 0; n < 60; ++n) {
    const glm::mat4 mvp = viewProj({u(random), u(random), u(random)}, {u(random), u(random), u(random)});
    const glm::vec3 a(u(random), u(random), u(random)), b(u(random), u(random), u(random));
    const glm::vec3 lo = glm::min(a, b), hi = glm::max(a, b);
    const glm::vec3 axis = glm::normalize(glm::vec3(u(random), u(random), u(random)));
    const float from = u(random) * 0.5f;
    const MeshSlab slab{glm::vec4(axis, 0.0f), from, from + 1.5f};
    for (const MeshSlab* s : {static_cast<const MeshSlab*>(nullptr), &slab}) {
      PixelBox box = projectedBox(mvp, lo, hi, target, s);
      EXPECT_TRUE(box.empty() || target.contains(box));
      // Checked in the target's own pixels.
      box = {box.x0 - target.x0, box.y0 - target.y0, box.x1 - target.x0, box.y1 - target.y0};
      if (box.empty()) box = {0, 0, -1, -1};
      expectCovers(mvp, lo, hi, s, box);
    }
  }
}

}  // namespace
}  // namespace bg
