#pragma once
// How a sprite shape splits into the part it surely covers and its edges, so
// that the shape shader runs only on the edges: on software GL every pixel a
// shader touches costs, a flat colour costs far less, and a flat opaque one
// without blending almost nothing. Pieces are triangles in the quad's local
// units (the quad spans -half..half); no GL here.

#include <glm/glm.hpp>

#include <vector>

namespace bg {

struct ShapePieces {
  std::vector<glm::vec2> inside;  // triangles (3 points each) where the shape is fully opaque
  std::vector<glm::vec2> edges;   // triangles holding every other pixel the shape touches
};

struct ShapeOutline {
  int kind = 0;                // a `Shape`
  glm::vec2 half{0.0f};        // half the quad's size
  float radius = 0.0f;         // rounded rect: share of the shorter half
  float thickness = 0.0f;      // ring and ring part: share of the half
  float arcStart = 0.0f, arcEnd = 0.0f;  // ring part, radians
  float fill = 1.0f;           // horizontal fill, 0..1
  // Drawn with its sides along the screen's axes: a disc's inside is then
  // mostly upright rects, which software GL fills far faster than the thin
  // triangles of a fan (pieces meet on horizontal and vertical lines only
  // where those stay exact).
  bool upright = false;
};

// How far inside its edge, in screen pixels, a shape's pixels are all fully
// covered: the shader smooths over its distance's change across a pixel, at
// most 1.42 pixels (a diagonal), so full cover starts 0.71 pixels inside.
constexpr float kShapeEdgePixels = 1.0f;

// Splits `shape` drawn at `pixelsPerUnit` screen pixels per local unit (along
// the quad's two axes). False when the shape is drawn whole: a kind without a
// split, a partial fill of a round shape, or a quad too small to gain.
bool splitShape(const ShapeOutline& shape, glm::vec2 pixelsPerUnit, ShapePieces& out);

}  // namespace bg
