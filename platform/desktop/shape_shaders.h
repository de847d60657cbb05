#pragma once
// The shape shader's sources. Every sprite shape, glyph, particle and trail
// piece is one signed-distance shader, compiled once per kind of quad: a
// software rasteriser runs every branch of a shader for every pixel, so a
// shader for all kinds would pay for every icon's distance function on each
// pixel of a plain rect, while a shader for one kind keeps only its own.

#include <string>

namespace bg {

// Kinds beyond the sprite shapes (`Shape`). Flat is a plain colour: the
// covered inside of a shape, trails, solid rects; software GL paints it on a
// fast path. A shadowed glyph draws its shadow and its face from one quad
// (the field read twice, once shifted): one blended pass, not two. A picture
// is a kept picture's texture of premultiplied colours (kept_pictures.h).
enum class QuadKind : int { Glyph = 100, Soft = 101, Flat = 102, ShadowedGlyph = 103, Picture = 104 };

extern const char* const kShapeVertexSource;
// The fragment shader for quads of `kind` (a `Shape` or a `QuadKind`).
std::string shapeFragmentSource(int kind);

}  // namespace bg
