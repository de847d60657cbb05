#pragma once
// Batched quads for the shape shaders: every sprite, user-interface image,
// glyph, particle and trail piece goes through it. A round or boxy shape big
// enough to gain is split (shape_pieces.h): its covered inside is a flat
// colour, without blending when opaque, and only its edges run the shape
// shader. Pieces are gathered into one draw call per shader and blending as
// long as the picture stays the same: a piece joins an earlier draw only when
// nothing it overlaps was drawn in between. Each draw is recorded as a command
// of a display list with a footprint for each piece (its box and the hash of
// its vertices); the frame's vertices are uploaded once, before the list
// plays. Needs a current GL context.

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/desktop/display_list.h"
#include "platform/desktop/shape_pieces.h"
#include "platform/desktop/shape_shaders.h"
#include "platform/sprite.h"

namespace bg {

class Log;

struct ShapeVertex {
  glm::vec3 position;
  glm::vec2 local;   // position inside the quad, same units as `half`
  glm::vec2 half;    // half the quad's size
  glm::vec2 uv;      // atlas coordinates (glyphs)
  glm::vec4 color;
  glm::vec4 params;  // kind, radius, thickness, fill
  glm::vec4 arc;     // start and end, radians
};

// Screen pixels drawn, from the area of the pieces inside the viewport: what
// a frame's flat layers cost on software GL, where a blended pixel is read
// and written and an opaque one only written.
struct PixelTraffic {
  double opaque = 0.0;
  double blended = 0.0;  // of which `shaded` ran a shape shader (the rest a flat colour)
  double shaded = 0.0;
  int draws = 0;  // the draw calls they took (each switches program or blending)
};

// A glyph's quad in the atlas: the rect its corners map to, the rect of the
// glyph's own field (samples stay inside it), and a shadow drawn under the
// face from the same quad (its sample's shift in the atlas and its opacity,
// 0 for none).
struct GlyphPiece {
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  glm::vec2 fieldMin{0.0f}, fieldMax{0.0f};
  glm::vec2 shadowShift{0.0f};
  float shadowAlpha = 0.0f;
};

class ShapeBatch {
 public:
  // Records into `list`, which outlives it.
  ShapeBatch(const Log& log, DisplayList& list);
  ~ShapeBatch();
  ShapeBatch(const ShapeBatch&) = delete;
  ShapeBatch& operator=(const ShapeBatch&) = delete;

  // A quad from four corners (bottom left, bottom right, top right, top left)
  // in the space of the current projection; with `top`, the colour runs from
  // `color` along its bottom side to `top` along its top.
  void quad(const glm::vec3 corners[4], glm::vec2 size, const Sprite& sprite, glm::vec4 color, float fill = 1.0f,
            std::optional<glm::vec4> top = std::nullopt);
  void glyph(const glm::vec3 corners[4], const GlyphPiece& glyph, glm::vec4 color);
  void soft(const glm::vec3 corners[4], glm::vec4 color);
  // A strip piece with colours per corner (trails).
  void strip(const glm::vec3 corners[4], const glm::vec4 colors[4]);
  // A plain colour with hard edges (an opaque upright rect on whole pixels),
  // running from `color` at the bottom to `top`.
  void solid(const glm::vec3 corners[4], glm::vec4 color, glm::vec4 top);
  // Pieces of a kept picture (kept_pictures.h) over the quad `corners` of
  // `half` size: triangles in its local units (-half..half), the texture's
  // corners on the quad's; `blend` off where the picture is opaque. `key`
  // changes whenever the texture's content does.
  void picture(const glm::vec3 corners[4], glm::vec2 half, const std::vector<glm::vec2>& triangles, bool blend,
               unsigned texture, std::uint64_t key);

  // The projection and the size in pixels of the viewport it maps to (how
  // many pixels a shape covers decides whether it is split).
  void setProjection(const glm::mat4& viewProjection, glm::vec2 viewportPixels);
  // The glyph atlas, and a key that changes whenever glyphs already placed in
  // it change (it started over).
  void setAtlas(unsigned texture, std::uint64_t epoch) {
    atlas_ = texture;
    atlasEpoch_ = epoch;
  }
  // Called before each draw is recorded (the renderer uploads glyphs added since the last).
  std::function<void()> beforeDraw;
  // Records the pieces gathered so far as draws of the list's current state
  // (its blending set per draw).
  void flush();
  // A new frame's vertices start.
  void beginFrame() { frame_.clear(); }
  // Sends the frame's vertices to the GL: before the list plays.
  void upload();
  // Since the last reset.
  const PixelTraffic& traffic() const { return traffic_; }
  void resetTraffic() { traffic_ = {}; }

 private:
  struct Box {
    glm::vec2 min{1e30f}, max{-1e30f};
    bool overlaps(const Box& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
  };
  // Pieces of one shader and blending, in drawing order: triangles.
  struct Run {
    int kind = 0;
    bool blend = true;
    unsigned texture = 0;  // a picture's; 0: the glyph atlas
    std::vector<ShapeVertex> vertices;
    Box bounds;               // of all its pieces
    std::vector<Box> pieces;  // each piece's own
    std::vector<std::uint64_t> keys;  // the hash of each piece's vertices
    bool overlaps(const Box& b) const;
  };
  struct Program {
    unsigned id = 0;
    int uViewProj = -1, uAtlas = -1;
  };

  // A quad whole, in the shader of `kind`.
  void whole(const glm::vec3 c[4], glm::vec2 half, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4 colors[4],
             int kind, bool blend, glm::vec4 params, glm::vec4 arc);
  // Triangles given in the quad's local units, coloured from `bottom` to `top`.
  void pieces(const glm::vec3 c[4], glm::vec2 half, const std::vector<glm::vec2>& triangles, int kind, bool blend,
              glm::vec4 bottom, glm::vec4 top, glm::vec4 params, glm::vec4 arc);
  // Moves the triangles in `piece_` into the run they may join; `key` goes
  // into the piece's own (what its pixels depend on beyond its vertices).
  void place(int kind, bool blend, unsigned texture = 0, std::uint64_t key = 0);
  // Screen pixels per local unit along the quad's axes; 0 where unknown.
  glm::vec2 pixelsPerUnit(const glm::vec3 c[4], glm::vec2 half) const;
  bool toPixels(const glm::vec3& p, glm::vec2& out) const;
  // Whether a quad's sides run along the screen's axes, exactly.
  bool upright(const glm::vec3 c[4]) const;
  // Built when a kind is first drawn.
  const Program& program(int kind);

  const Log& log_;
  std::vector<ShapeVertex> piece_;   // the piece being placed
  std::vector<Run> runs_;            // the first `used_` are this flush's
  std::size_t used_ = 0;
  DisplayList& list_;
  std::vector<ShapeVertex> frame_;  // every recorded draw's vertices, in order
  ShapePieces split_;                // reused between shapes
  std::unordered_map<int, Program> programs_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned atlas_ = 0;
  std::uint64_t atlasEpoch_ = 0;
  glm::mat4 viewProj_{1.0f};
  glm::vec2 viewport_{1.0f};
  PixelTraffic traffic_;
};

// Compiles and links a program; 0 (with a log line) on failure.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, const Log& log);

}  // namespace bg
