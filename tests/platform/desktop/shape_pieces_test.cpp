// How shapes split into a flat inside and shaded edges: held against the
// shape shader's own distances, computed here the same way. Every pixel the
// shape touches lies in exactly one piece (no hole, nothing blended twice),
// and the flat inside lies wholly where the shader would give full cover.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/shape_pieces.h"
#include "platform/sprite.h"

namespace bg {
namespace {

// The shader's distances, in the quad's local units (negative inside).
float box(glm::vec2 p, glm::vec2 b, float r) {
  // abs() folds the point into one quadrant, and q is measured from the centre of the corner's
  // rounding. For b = (150, 40), r = 0 and p = (140, 0), q is (-10, -40) and the result -10: ten
  // units inside the right side.
  glm::vec2 q = glm::abs(p) - b + r;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// The band runs inwards from radius 1: with t = 0.2 its middle lies at 0.9 and the result is zero
// at lengths 0.8 and 1.0.
float ring(glm::vec2 q, float t) { return std::abs(glm::length(q) - (1.0f - t * 0.5f)) - t * 0.5f; }
float tri(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
  auto seg = [](glm::vec2 q, glm::vec2 s, glm::vec2 e) {
    glm::vec2 qs = q - s, es = e - s;
    // The clamp keeps the nearest point on the segment, so past an end the distance is to the
    // corner. Equal ends would divide by zero.
    return glm::length(qs - es * std::clamp(glm::dot(qs, es) / glm::dot(es, es), 0.0f, 1.0f));
  };
  float d = std::min({seg(p, a, b), seg(p, b, c), seg(p, c, a)});
  // The sign of the area lets the inside test take either winding; the triangle used below has a
  // cross product of -2.1, so s is -1.
  float s = cross(b - a, c - a) > 0.0f ? 1.0f : -1.0f;
  bool in = s * cross(b - a, p - a) >= 0.0f && s * cross(c - b, p - b) >= 0.0f && s * cross(a - c, p - c) >= 0.0f;
  return in ? -d : d;
}

// Round kinds are measured in u, where the outline is a unit circle, then scaled by the shorter
// half side. With unequal sides that is no true length, so pixelDistance() divides by the slope.
float distance(const ShapeOutline& s, glm::vec2 p) {
  const glm::vec2 h = s.half;
  const float m = std::min(h.x, h.y);
  const glm::vec2 u = p / h;
  float d = 0.0f;
  switch (Shape(s.kind)) {
    case Shape::Rect: d = box(p, h, 0.0f); break;
    case Shape::RoundedRect: d = box(p, h, std::clamp(s.radius, 0.0f, 1.0f) * m); break;
    case Shape::Line: d = box(p, h, m); break;
    case Shape::Circle: d = (glm::length(u) - 1.0f) * m; break;
    case Shape::Ring: d = ring(u, s.thickness) * m; break;
    case Shape::RingArc: {
      // Turning the point by -mid centres the arc on the positive x axis, so one half-angle serves
      // both ends. From -60 to 200 degrees, mid is 70 and half 130; a point at 270 degrees turns
      // to -160 and lies 30 degrees outside.
      float mid = (s.arcStart + s.arcEnd) * 0.5f, half = (s.arcEnd - s.arcStart) * 0.5f;
      float c = std::cos(-mid), sn = std::sin(-mid);
      glm::vec2 r{c * u.x - sn * u.y, sn * u.x + c * u.y};
      float phi = std::abs(std::atan2(r.y, r.x)), len = glm::length(u);
      // Past a right angle the nearest point of the cut is the centre itself, so the sine stops at
      // 1 and the distance stays len.
      float wedge = phi > half ? len * std::sin(std::min(phi - half, 1.5707963f))
                               : -len * std::sin(std::min(half - phi, 1.5707963f));
      d = std::max(ring(u, s.thickness), wedge) * m;
      break;
    }
    case Shape::Triangle: d = (tri(p / m, {-0.6f, 0.75f}, {0.8f, 0.0f}, {-0.6f, -0.75f}) - 0.05f) * m; break;
    // The factor 0.6 brings the slope from about 1.64 down to 0.98, close to a real distance.
    case Shape::Diamond: d = (std::abs(p.x / m) * 1.3f + std::abs(p.y / m) - 0.95f) * 0.6f * m; break;
    default: ADD_FAILURE() << "no distance for kind " << s.kind;
  }
  // The fill cuts hard: nothing right of it.
  if (p.x > -h.x + 2.0f * h.x * s.fill) d = std::max(d, 1e6f);
  // With fill 0.43 and a half width of 150, the cut lies at x = -21.
  return d;
}

// The distance in screen pixels across the edge: what the shader's smoothing
// (over fwidth) sees.
float pixelDistance(const ShapeOutline& s, glm::vec2 p, glm::vec2 ppu) {
  // The step follows the shape's size, as the cases range from 1 to 540 units across.
  const float e = 1e-3f * std::min(s.half.x, s.half.y);
  float d = distance(s, p);
  // Dividing by ppu turns the slope per unit into one per pixel. At 0.6 pixels per unit
  // vertically, a slope of 1 becomes 1.67, and 5 units inside become 3 pixels.
  glm::vec2 g{(distance(s, p + glm::vec2(e, 0)) - distance(s, p - glm::vec2(e, 0))) / (2.0f * e) / ppu.x,
              (distance(s, p + glm::vec2(0, e)) - distance(s, p - glm::vec2(0, e))) / (2.0f * e) / ppu.y};
  float slope = glm::length(g);
  // Where the differences cancel, as at a circle's centre, the sign is kept and the size made
  // huge, so the sample counts as far in or far out.
  return slope > 1e-6f ? d / slope : d * 1e6f;
}

// Takes three points per triangle in either winding. The comparisons are strict, so a point
// exactly on a side is in no triangle and would look like a hole.
int count(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    auto side = [&](glm::vec2 u, glm::vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
    if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) ++n;
  }
  return n;
}

struct Case {
  std::string name;
  ShapeOutline shape;
  glm::vec2 pixelsPerUnit;
};

ShapeOutline outline(Shape kind, glm::vec2 size, float radius = 0.25f, float thickness = 0.2f, float fromDeg = 0.0f,
                     float toDeg = 180.0f, float fill = 1.0f) {
  return {int(kind), size * 0.5f, radius, thickness, glm::radians(fromDeg), glm::radians(toDeg), fill};
}

// Drawn with its sides along the screen's axes (a canvas, an unturned sprite).
ShapeOutline upright(ShapeOutline s) {
  // distance() does not read this flag, so upright cases are held to the same distances as the
  // others.
  s.upright = true;
  return s;
}

class ShapePiecesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShapePiecesTest, CoverEveryTouchedPixelOnceAndFlatOnlyWhereFullyCovered) {
  const Case& c = GetParam();
  ShapePieces pieces;
  ASSERT_TRUE(splitShape(c.shape, c.pixelsPerUnit, pieces));
  ASSERT_FALSE(pieces.edges.empty());
  const glm::vec2 h = c.shape.half;
  // Samples a little off any round figure, so none sits on a piece's edge.
  constexpr int kSteps = 90;
  int holes = 0, twice = 0, flatOnEdge = 0, deep = 0, deepFlat = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      glm::vec2 p{-h.x + 2.0f * h.x * (float(i) + 0.4137f) / kSteps, -h.y + 2.0f * h.y * (float(j) + 0.5711f) / kSteps};
      float px = pixelDistance(c.shape, p, c.pixelsPerUnit);
      int in = count(pieces.inside, p), edge = count(pieces.edges, p);
      if (px < -3.0f) {
        ++deep;
        deepFlat += in;
      }
      // Catches overlaps within one list as well as between the two.
      if (in + edge > 1) ++twice;
      if (in + edge == 0 && px < 1.0f) ++holes;  // the shader would show something here
      if (in > 0 && px > -1.0f) ++flatOnEdge;    // the shader would not give full cover here
    }
  }
  EXPECT_EQ(holes, 0) << "touched samples in no piece";
  EXPECT_EQ(twice, 0) << "samples in two pieces";
  EXPECT_EQ(flatOnEdge, 0) << "flat samples within a pixel of the edge";
  // What lies well inside is flat: the split is worth its triangles.
  EXPECT_GE(deepFlat, deep * 8 / 10);
}

// Sizes are in local units, so the last pair decides the pixels: PillSmallWindow is 270 x 56 on
// the screen, CloudInWorldUnits 300 x 180.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapePiecesTest,
    ::testing::Values(
        Case{"Rect", outline(Shape::Rect, {300, 80}), {1, 1}},
        Case{"RectHalfFilled", outline(Shape::Rect, {300, 80}, 0.25f, 0.2f, 0, 180, 0.43f), {1, 1}},
        Case{"Card", outline(Shape::RoundedRect, {284, 214}, 0.22f), {1, 1}},
        Case{"PillSmallWindow", outline(Shape::RoundedRect, {540, 112}, 0.45f), {0.5f, 0.5f}},
        Case{"SquashedCard", outline(Shape::RoundedRect, {200, 200}, 0.3f), {1.0f, 0.6f}},
        Case{"Capsule", outline(Shape::Line, {400, 60}), {1, 1}},
        Case{"Bubble", outline(Shape::Circle, {220, 220}), {1, 1}},
        Case{"CloudInWorldUnits", outline(Shape::Circle, {1.0f, 0.6f}), {300, 300}},
        Case{"UprightBubble", upright(outline(Shape::Circle, {220, 220})), {1, 1}},
        Case{"UprightCloud", upright(outline(Shape::Circle, {1.0f, 0.6f})), {300, 300}},
        Case{"UprightSmallDisc", upright(outline(Shape::Circle, {124, 124})), {1, 1}},
        Case{"UprightRingKeepsItsHole", upright(outline(Shape::Ring, {300, 300}, 0.25f, 0.2f)), {1, 1}},
        Case{"Ring", outline(Shape::Ring, {300, 300}, 0.25f, 0.2f), {1, 1}},
        Case{"ThinRing", outline(Shape::Ring, {120, 120}, 0.25f, 0.03f), {1, 1}},
        Case{"RingQuarter", outline(Shape::RingArc, {200, 200}, 0.25f, 0.25f, 0, 90), {1, 1}},
        Case{"RingPartAcrossZero", outline(Shape::RingArc, {200, 200}, 0.25f, 0.3f, -60, 200), {1, 1}},
        Case{"RingAlmostWhole", outline(Shape::RingArc, {200, 200}, 0.25f, 0.3f, 0, 359), {1, 1}},
        Case{"Mountain", outline(Shape::Triangle, {2.4f, 3.2f}), {150, 150}},
        Case{"Diamond", outline(Shape::Diamond, {100, 100}), {1, 1}}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(ShapePieces, SmallShapesAndUnsplitKindsAreDrawnWhole) {
  ShapePieces pieces;
  EXPECT_FALSE(splitShape(outline(Shape::Circle, {8, 8}), {1, 1}, pieces)) << "too small to gain";
  EXPECT_FALSE(splitShape(outline(Shape::Circle, {100, 60}), {1, 1}, pieces)) << "a small round shape is drawn whole";
  // ThinRing above must split at 120 pixels, so a limit moved past either size fails one of the
  // two tests.
  EXPECT_FALSE(splitShape(outline(Shape::Ring, {100, 100}), {1, 1}, pieces)) << "a small round shape is drawn whole";
  // 200 units at 0.04 are 8 pixels, as small as the first case.
  EXPECT_FALSE(splitShape(outline(Shape::Circle, {200, 200}), {0.04f, 0.04f}, pieces)) << "tiny on the screen";
  EXPECT_FALSE(splitShape(outline(Shape::Star, {200, 200}), {1, 1}, pieces));
  // A rect differs: RectHalfFilled above must split.
  EXPECT_FALSE(splitShape(outline(Shape::Circle, {200, 200}, 0.25f, 0.2f, 0, 180, 0.5f), {1, 1}, pieces))
      << "a round shape's fill is the shader's";
  EXPECT_FALSE(splitShape(outline(Shape::RingArc, {200, 200}, 0.25f, 0.2f, 90, 10), {1, 1}, pieces))
      << "an arc that ends before it starts";
  EXPECT_FALSE(splitShape(outline(Shape::Rect, {200, 200}), {0, 0}, pieces)) << "no size on the screen";
}

}  // namespace
}  // namespace bg
