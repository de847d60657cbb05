#include "platform/desktop/shape_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sprite.h"

namespace bg {

namespace {

constexpr float kPi = 3.14159265f;
// Below this many pixels across, a shape is drawn whole: its edges are most of it.
constexpr float kSmallestSplit = 12.0f;
// A round shape's split is a ring of thin pieces around it: below this many
// pixels across, their triangles cost software GL more than shading the shape
// whole (the hop game's clouds and characters, the round buttons).
constexpr float kSmallestRoundSplit = 120.0f;

void addTriangle(std::vector<glm::vec2>& to, glm::vec2 a, glm::vec2 b, glm::vec2 c) { to.insert(to.end(), {a, b, c}); }

void addQuad(std::vector<glm::vec2>& to, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  addTriangle(to, a, b, c);
  addTriangle(to, a, c, d);
}

void addRect(std::vector<glm::vec2>& to, glm::vec2 lo, glm::vec2 hi) {
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  addQuad(to, lo, {hi.x, lo.y}, hi, {lo.x, hi.y});
}

// Rects and rounded rects: a grid of bands along each axis, cut at the edge
// margin and at the corner radius. Cells in the outer bands are edges, the
// rest is inside; each corner square is an edge but for the quarter disc it
// surely covers.
void splitBox(const ShapeOutline& s, glm::vec2 margin, float radius, ShapePieces& out) {
  const glm::vec2 h = s.half;
  radius = std::min(radius, std::min(h.x, h.y));
  // Corner squares only where the corner is round; a square corner is a
  // plain cell of the outer bands.
  const bool round = radius > std::max(margin.x, margin.y);
  const float cut = -h.x + 2.0f * h.x * std::clamp(s.fill, 0.0f, 1.0f);  // the fill ends here
  auto bands = [&](float half, float m) {
    float r = round ? radius : m;
    return std::array<float, 6>{-half, -half + m, -half + r, half - r, half - m, half};
  };
  const std::array<float, 6> xs = bands(h.x, margin.x), ys = bands(h.y, margin.y);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const bool cornerX = i != 2, cornerY = j != 2;
      if (round && cornerX && cornerY) continue;  // the corner squares, below
      glm::vec2 lo{xs[i], ys[j]}, hi{std::min(xs[i + 1], cut), ys[j + 1]};
      const bool edge = i == 0 || i == 4 || j == 0 || j == 4;
      addRect(edge ? out.edges : out.inside, lo, hi);
    }
  }
  if (!round) return;
  // A quarter disc inside each round corner, the rest of the square around it.
  const float inner = radius - std::max(margin.x, margin.y);
  // Steps short enough that a chord strays at most about a pixel inside its arc.
  const float innerPixels = inner / std::max(margin.x, margin.y) * kShapeEdgePixels;
  const int steps = std::clamp(int(std::ceil(0.25f * kPi / std::acos(std::max(1.0f - 1.0f / innerPixels, 0.0f)))), 2, 16);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      const glm::vec2 centre{sx * (h.x - radius), sy * (h.y - radius)}, outer{sx * h.x, sy * h.y};
      const glm::vec2 alongX{outer.x, centre.y}, alongY{centre.x, outer.y};
      glm::vec2 prev = centre + glm::vec2(sx * inner, 0.0f);
      addTriangle(out.edges, prev, alongX, outer);
      for (int k = 1; k <= steps; ++k) {
        float a = 0.5f * kPi * float(k) / float(steps);
        glm::vec2 p = k == steps ? centre + glm::vec2(0.0f, sy * inner)
                                 : centre + inner * glm::vec2(sx * std::cos(a), sy * std::sin(a));
        addTriangle(out.inside, centre, prev, p);
        addTriangle(out.edges, outer, prev, p);
        prev = p;
      }
      addTriangle(out.edges, prev, outer, alongY);
    }
  }
}

// Circles, rings and ring parts: a polar grid in the ellipse's own units (the
// quad spans -1..1), cut into rows at radii and columns at angles. Polygons
// stand in for circles, so each radius is chosen for the polygon to lie on
// the right side of the circle it must clear.
struct Polar {
  std::vector<float> radii;   // rising; row k is radii[k]..radii[k+1]
  std::vector<float> angles;  // rising; column k is angles[k]..angles[k+1]
  std::vector<bool> insideRow, insideColumn;
};

// A convex polygon cut to the quad (the shader draws nothing outside it),
// as a fan of triangles.
void addClipped(std::vector<glm::vec2>& to, std::initializer_list<glm::vec2> corners, glm::vec2 half) {
  std::array<glm::vec2, 12> a, b;
  std::size_t n = 0;
  for (glm::vec2 p : corners) a[n++] = p;
  for (int axis = 0; axis < 2; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      // Keep side * p[axis] <= half[axis].
      std::size_t m = 0;
      for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 p = a[i], q = a[(i + 1) % n];
        float dp = side * p[axis] - half[axis], dq = side * q[axis] - half[axis];
        if (dp <= 0.0f) b[m++] = p;
        if ((dp <= 0.0f) != (dq <= 0.0f)) b[m++] = p + (q - p) * (dp / (dp - dq));
      }
      a = b;
      n = m;
      if (n < 3) return;
    }
  }
  for (std::size_t i = 1; i + 1 < n; ++i) addTriangle(to, a[0], a[i], a[i + 1]);
}

// The part of a convex polygon where dot(normal, p) <= limit.
std::vector<glm::vec2> clipped(const std::vector<glm::vec2>& poly, glm::vec2 normal, float limit) {
  std::vector<glm::vec2> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    const float dp = glm::dot(normal, p) - limit, dq = glm::dot(normal, q) - limit;
    if (dp <= 0.0f) out.push_back(p);
    if ((dp <= 0.0f) != (dq <= 0.0f)) out.push_back(p + (q - p) * (dp / (dp - dq)));
  }
  return out;
}

void addFan(std::vector<glm::vec2>& to, const std::vector<glm::vec2>& poly) {
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) addTriangle(to, poly[0], poly[i], poly[i + 1]);
}

// Where a horizontal line at `y` crosses a convex polygon (left, right); an
// empty span when it misses.
glm::vec2 spanAt(const std::vector<glm::vec2>& poly, float y) {
  glm::vec2 span{1e30f, -1e30f};
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    if ((p.y - y) * (q.y - y) > 0.0f) continue;
    const float x = p.y == q.y ? std::min(p.x, q.x) : p.x + (q.x - p.x) * ((y - p.y) / (q.y - p.y));
    const float x2 = p.y == q.y ? std::max(p.x, q.x) : x;
    span = {std::min(span.x, x), std::max(span.y, x2)};
  }
  return span;
}

// A convex polygon as bands across y (thinner near its top and bottom,
// where it narrows), each the widest upright rect the band holds and the
// slivers left and right of it.
void addBanded(std::vector<glm::vec2>& to, const std::vector<glm::vec2>& poly, int bands) {
  float lo = 1e30f, hi = -1e30f;
  for (glm::vec2 p : poly) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  const float mid = (lo + hi) * 0.5f, reach = (hi - lo) * 0.5f;
  auto edge = [&](int k) { return k == 0 ? lo : k == bands ? hi : mid - reach * std::cos(kPi * float(k) / float(bands)); };
  for (int k = 0; k < bands; ++k) {
    const float y0 = edge(k), y1 = edge(k + 1);
    const std::vector<glm::vec2> band = clipped(clipped(poly, {0.0f, -1.0f}, -y0), {0.0f, 1.0f}, y1);
    if (band.size() < 3) continue;
    // The span shared by the band's bottom and top: a convex polygon is
    // narrowest across a band at one of its two lines.
    const glm::vec2 s0 = spanAt(band, y0), s1 = spanAt(band, y1);
    const float left = std::max(s0.x, s1.x), right = std::min(s0.y, s1.y);
    if (!(right > left)) {
      addFan(to, band);
      continue;
    }
    addRect(to, {left, y0}, {right, y1});
    addFan(to, clipped(band, {1.0f, 0.0f}, left));
    addFan(to, clipped(band, {-1.0f, 0.0f}, -right));
  }
}

void emitPolar(const Polar& p, glm::vec2 half, ShapePieces& out, bool bandedDisc) {
  auto at = [&](float r, float a) { return glm::vec2(std::cos(a), std::sin(a)) * r * half; };
  for (std::size_t c = 0; c + 1 < p.angles.size(); ++c) {
    float a0 = p.angles[c], a1 = p.angles[c + 1];
    for (std::size_t r = 0; r + 1 < p.radii.size(); ++r) {
      float r0 = p.radii[r], r1 = p.radii[r + 1];
      if (r1 <= r0) continue;
      const bool inside = p.insideRow[r] && p.insideColumn[c];
      if (inside && r0 <= 0.0f && bandedDisc) continue;  // below, whole
      auto& to = inside ? out.inside : out.edges;
      if (inside && r0 <= 0.0f) addTriangle(to, glm::vec2(0.0f), at(r1, a0), at(r1, a1));
      else if (inside) addQuad(to, at(r0, a0), at(r1, a0), at(r1, a1), at(r0, a1));
      else if (r0 <= 0.0f) addClipped(to, {glm::vec2(0.0f), at(r1, a0), at(r1, a1)}, half);
      else addClipped(to, {at(r0, a0), at(r1, a0), at(r1, a1), at(r0, a1)}, half);
    }
  }
}

bool splitRound(const ShapeOutline& s, glm::vec2 pixelsPerUnit, ShapePieces& out) {
  const glm::vec2 halfPixels = s.half * pixelsPerUnit;
  const float shortest = std::min(halfPixels.x, halfPixels.y), longest = std::max(halfPixels.x, halfPixels.y);
  const float m = kShapeEdgePixels / shortest;  // the edge margin in the ellipse's units
  // Sides short enough that a chord strays at most about a pixel from its arc.
  const int sides = std::clamp(int(std::ceil(kPi / std::acos(std::max(1.0f - 1.0f / longest, 0.0f)))), 8, 64);
  const float step = 2.0f * kPi / float(sides), c = std::cos(step * 0.5f);

  const bool ring = s.kind != int(Shape::Circle);
  const float t = ring ? std::clamp(s.thickness, 0.0f, 1.0f) : 1.0f;
  const float hole = 1.0f - t;
  // The edge rows: out to a polygon around the outer circle, in to one inside
  // the hole; the inside row between a polygon around the hole's edge and one
  // within the outer edge.
  const float outerEdge = (1.0f + m) / c, outerInside = 1.0f - m;
  const float innerInside = hole > 0.0f ? (hole + m) / c : 0.0f;
  const float innerEdge = std::max(hole - m, 0.0f);
  const bool hasInside = outerInside * c - innerInside > m;

  Polar p;
  if (hasInside) {
    p.radii = {innerEdge, innerInside, outerInside, outerEdge};
    p.insideRow = {false, true, false};
    if (innerInside <= 0.0f) {  // a disc: no row around a hole
      p.radii = {0.0f, outerInside, outerEdge};
      p.insideRow = {true, false};
    }
  } else {
    p.radii = {innerEdge, outerEdge};
    p.insideRow = {false};
  }

  auto columns = [&](float from, float to, bool inside) {
    int n = std::max(1, int(std::ceil((to - from) / step)));
    if (p.angles.empty()) p.angles.push_back(from);
    for (int k = 1; k <= n; ++k) {
      p.angles.push_back(k == n ? to : from + (to - from) * float(k) / float(n));
      p.insideColumn.push_back(inside);
    }
  };
  if (s.kind == int(Shape::RingArc)) {
    float a = s.arcStart, b = s.arcEnd;
    if (b <= a || hole < 0.3f) return false;  // a thick part's wedge reaches near the centre
    // Angles that keep the wedge's straight edges a margin away at the
    // smallest radius of each row.
    float around = std::asin(std::min(1.0f, m / std::max(innerEdge, 1e-3f)));
    float within = std::asin(std::min(1.0f, m / std::max(innerInside * c, 1e-3f)));
    const bool inside = hasInside && b - a > 2.0f * within + step * 0.25f;
    if (b - a >= 2.0f * kPi) {
      columns(0.0f, 2.0f * kPi, true);
    } else if (b - a + 2.0f * around >= 2.0f * kPi) {
      // The gap is narrower than the margins: one edge column across it.
      columns(a + within, b - within, inside);
      columns(b - within, a + within + 2.0f * kPi, false);
    } else if (inside) {
      columns(a - around, a + within, false);
      columns(a + within, b - within, true);
      columns(b - within, b + around, false);
    } else {
      columns(a - around, b + around, false);
    }
  } else {
    columns(0.0f, 2.0f * kPi, true);
  }
  // A disc's inside polygon in upright bands, about one per 40 pixels.
  const bool banded = s.upright && p.radii.front() <= 0.0f && p.insideRow.front();
  emitPolar(p, s.half, out, banded);
  if (banded) {
    std::vector<glm::vec2> polygon;
    for (std::size_t k = 0; k + 1 < p.angles.size(); ++k)
      polygon.push_back(glm::vec2(std::cos(p.angles[k]), std::sin(p.angles[k])) * p.radii[1] * s.half);
    const int bands = std::clamp(int(std::ceil(2.0f * p.radii[1] * halfPixels.y / 40.0f)), 2, 12);
    addBanded(out.inside, polygon, bands);
  }
  return true;
}

// Convex icons (a polygon, its corners rounded by `round`), in the icon's
// square units (-1..1 on the shorter side): the polygon inset by the margin is
// inside, a band out to the polygon grown by the rounding and the margin holds
// the edges.
void splitConvex(std::initializer_list<glm::vec2> corners, float round, float unit, glm::vec2 half, float margin,
                 ShapePieces& out) {
  std::array<glm::vec2, 8> v{}, in{}, outer{};
  std::size_t n = 0;
  for (glm::vec2 p : corners) v[n++] = p;
  // Each corner moved along its edges' normals so both edges move by `by`.
  auto grown = [&](float by, std::array<glm::vec2, 8>& to) {
    float turn = 0.0f;  // the winding, so normals point out
    for (std::size_t i = 0; i < n; ++i) {
      glm::vec2 a = v[i], b = v[(i + 1) % n];
      turn += a.x * b.y - a.y * b.x;
    }
    for (std::size_t i = 0; i < n; ++i) {
      glm::vec2 e0 = glm::normalize(v[i] - v[(i + n - 1) % n]), e1 = glm::normalize(v[(i + 1) % n] - v[i]);
      glm::vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
      if (turn < 0.0f) {
        n0 = -n0;
        n1 = -n1;
      }
      to[i] = (v[i] + by * (n0 + n1) / (1.0f + glm::dot(n0, n1))) * unit;
    }
  };
  grown(-margin, in);
  grown(round + margin, outer);
  // The inset polygon keeps its winding only while it is not used up.
  float area = 0.0f, areaIn = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    area += v[i].x * v[(i + 1) % n].y - v[i].y * v[(i + 1) % n].x;
    areaIn += in[i].x * in[(i + 1) % n].y - in[i].y * in[(i + 1) % n].x;
  }
  const bool hasInside = area * areaIn > 0.0f && std::abs(areaIn) > 0.05f * std::abs(area) * unit * unit;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = (i + 1) % n;
    if (hasInside) {
      addClipped(out.edges, {in[i], outer[i], outer[j], in[j]}, half);
      if (i + 2 < n) addTriangle(out.inside, in[0], in[i + 1], in[i + 2]);
    } else {
      addClipped(out.edges, {glm::vec2(0.0f), outer[i], outer[j]}, half);
    }
  }
}

}  // namespace

bool splitShape(const ShapeOutline& s, glm::vec2 pixelsPerUnit, ShapePieces& out) {
  out.inside.clear();
  out.edges.clear();
  const glm::vec2 size = 2.0f * s.half * pixelsPerUnit;
  if (!(std::min(size.x, size.y) >= kSmallestSplit) || !std::isfinite(size.x + size.y)) return false;
  const glm::vec2 margin = kShapeEdgePixels / pixelsPerUnit;
  const float shorter = std::min(s.half.x, s.half.y);
  switch (Shape(s.kind)) {
    case Shape::Rect:
      splitBox(s, margin, 0.0f, out);
      return true;
    case Shape::RoundedRect:
    case Shape::Line:
      if (s.fill < 1.0f) return false;
      // One margin both ways, so the corners' arcs meet the bands' cuts.
      splitBox(s, glm::vec2(std::max(margin.x, margin.y)),
               s.kind == int(Shape::Line) ? shorter : std::clamp(s.radius, 0.0f, 1.0f) * shorter, out);
      return true;
    case Shape::Circle:
    case Shape::Ring:
    case Shape::RingArc:
      if (s.fill < 1.0f || std::min(size.x, size.y) < kSmallestRoundSplit) return false;
      return splitRound(s, pixelsPerUnit, out);
    case Shape::Triangle:
    case Shape::Diamond: {
      if (s.fill < 1.0f) return false;
      // As the shader draws them, in units of the shorter half.
      const float unit = shorter, iconMargin = kShapeEdgePixels / (shorter * std::min(pixelsPerUnit.x, pixelsPerUnit.y));
      if (s.kind == int(Shape::Triangle))
        splitConvex({{-0.6f, 0.75f}, {0.8f, 0.0f}, {-0.6f, -0.75f}}, 0.05f, unit, s.half, iconMargin, out);
      else
        splitConvex({{0.95f / 1.3f, 0.0f}, {0.0f, 0.95f}, {-0.95f / 1.3f, 0.0f}, {0.0f, -0.95f}}, 0.0f, unit, s.half,
                    iconMargin, out);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace bg
