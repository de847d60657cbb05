/*
 * Records shapes, glyphs and pictures as triangles and gathers them into runs that share a shader,
 * blending and texture. The drawing methods fill piece_, and place() moves it into an earlier run
 * when nothing recorded after that run overlaps it. flush() appends the runs to frame_ and gives
 * the display list a call for each, with the footprints of its pieces. Those calls index the
 * buffer that upload() fills from frame_, so upload() must come after the flushes and before the
 * list is drawn.
 */
#include "platform/desktop/shape_batch.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/log.h"

namespace bg {

namespace {

unsigned compile(GLenum type, const char* source, const Log& log) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048];
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    log.errorf("renderer: a shader does not compile: {}", text);
  }
  // A shader that failed is returned as well: the link then fails, and buildProgram() gives 0.
  return s;
}

}  // namespace

unsigned buildProgram(const char* vs, const char* fs, const Log& log) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, log), f = compile(GL_FRAGMENT_SHADER, fs, log);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The linked program keeps its code; the shader objects are no longer needed.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048];
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    log.errorf("renderer: a shader program does not link: {}", text);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

namespace {

// A piece joins a run at most this many runs back, and a run draws at most
// this many vertices: software GL keeps its fast paths for modest draws.
constexpr int kLookBack = 48;
constexpr std::size_t kMaxRunVertices = 768;

// The area of a screen triangle inside the viewport [0, size].
double areaInside(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 size) {
  // The triangle clipped by each of the four sides in turn.
  glm::vec2 buffers[2][12];
  // Cutting a convex polygon by a line adds at most one corner, so a triangle ends with at most 3
  // + 4 = 7 of the 12 places.
  int n = 3;
  buffers[0][0] = a;
  buffers[0][1] = b;
  buffers[0][2] = c;
  int from = 0;
  for (int side = 0; side < 4 && n > 0; ++side) {
    // Sides 0 and 1 are x = 0 and x = size.x, sides 2 and 3 the same in y. The sign in `keep`
    // makes distances positive inside for both.
    const int axis = side / 2;
    const float limit = side % 2 ? size[axis] : 0.0f, keep = side % 2 ? -1.0f : 1.0f;
    const glm::vec2* in = buffers[from];
    glm::vec2* out = buffers[1 - from];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const glm::vec2 p = in[i], q = in[(i + 1) % n];
      const float dp = (p[axis] - limit) * keep, dq = (q[axis] - limit) * keep;
      if (dp >= 0.0f) out[m++] = p;
      // With dp = -2 and dq = 6 the crossing lies at -2 / -8 = 0.25 of the way from p to q. The
      // signs differ here, so the divisor is not 0.
      if ((dp < 0.0f) != (dq < 0.0f)) out[m++] = p + (q - p) * (dp / (dp - dq));
    }
    n = m;
    from = 1 - from;
  }
  double twice = 0.0;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 p = buffers[from][i], q = buffers[from][(i + 1) % n];
    // Twice the signed area by the shoelace sum; the sign depends on the winding and is dropped at
    // the end. A triangle wholly outside has no corners left and gives 0.
    twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
  }
  return std::abs(twice) * 0.5;
}

}  // namespace

ShapeBatch::ShapeBatch(const Log& log, DisplayList& list) : log_(log), list_(list) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  struct Attr {
    int size;
    std::size_t offset;
  };
  // The place in this table is the attribute's location, so the order must match the vertex
  // shader's inputs, and a new entry needs the loop's count raised.
  const Attr attrs[] = {{3, offsetof(ShapeVertex, position)}, {2, offsetof(ShapeVertex, local)},
                        {2, offsetof(ShapeVertex, half)},     {2, offsetof(ShapeVertex, uv)},
                        {4, offsetof(ShapeVertex, color)},    {4, offsetof(ShapeVertex, params)},
                        {4, offsetof(ShapeVertex, arc)}};
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(attrs[i].offset));
  }
  glBindVertexArray(0);
}

ShapeBatch::~ShapeBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  for (const auto& [kind, p] : programs_) glDeleteProgram(p.id);
}

// Builds a kind's program on first use. One that fails stays in the map with id 0, so it is not
// compiled again for each run.
const ShapeBatch::Program& ShapeBatch::program(int kind) {
  auto [it, fresh] = programs_.try_emplace(kind);
  if (fresh) {
    Program& p = it->second;
    p.id = buildProgram(kShapeVertexSource, shapeFragmentSource(kind).c_str(), log_);
    p.uViewProj = glGetUniformLocation(p.id, "uViewProj");
    p.uAtlas = glGetUniformLocation(p.id, "uAtlas");
  }
  return it->second;
}

void ShapeBatch::setProjection(const glm::mat4& vp, glm::vec2 viewportPixels) {
  // The waiting runs have boxes measured under the old projection, and flush() writes viewProj_
  // into their calls, so they must go out before it changes.
  flush();
  viewProj_ = vp;
  viewport_ = viewportPixels;
}

bool ShapeBatch::toPixels(const glm::vec3& p, glm::vec2& out) const {
  glm::vec4 clip = viewProj_ * glm::vec4(p, 1.0f);
  if (clip.w <= 1e-6f) return false;
  // From -1..1 to pixels, counted from the bottom left: 0.5 in a viewport 1000 wide gives 750.
  out = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * viewport_;
  return true;
}

glm::vec2 ShapeBatch::pixelsPerUnit(const glm::vec3 c[4], glm::vec2 half) const {
  glm::vec2 p[4];
  for (int i = 0; i < 4; ++i)
    if (!toPixels(c[i], p[i])) return glm::vec2(0.0f);
  if (half.x <= 0.0f || half.y <= 0.0f) return glm::vec2(0.0f);
  glm::vec2 ex = p[1] - p[0], ey = p[3] - p[0];
  float lx = glm::length(ex), ly = glm::length(ey);
  if (lx <= 0.0f || ly <= 0.0f) return glm::vec2(0.0f);
  // A slanted quad is thinner across than along its sides.
  float slant = std::abs(ex.x * ey.y - ex.y * ey.x) / (lx * ly);
  // The shorter of two opposite sides counts: sides of 200 and 180 pixels with half.x = 50 give
  // 180 / 100 = 1.8 pixels per unit. A zero result, as above, tells the caller that no scale is
  // known.
  return glm::vec2(std::min(lx, glm::length(p[2] - p[3])) / (2.0f * half.x),
                   std::min(ly, glm::length(p[2] - p[1])) / (2.0f * half.y)) * slant;
}

bool ShapeBatch::upright(const glm::vec3 c[4]) const {
  glm::vec2 p[4];
  for (int i = 0; i < 4; ++i)
    if (!toPixels(c[i], p[i])) return false;
  // Compared exactly, with corners running bottom left, bottom right, top right, top left; a quad
  // turned by a quarter does not pass.
  return p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
}

bool ShapeBatch::Run::overlaps(const Box& b) const {
  // The box around the whole run rules out most of the work before its pieces are tested one by
  // one.
  if (!bounds.overlaps(b)) return false;
  for (const Box& p : pieces)
    if (p.overlaps(b)) return true;
  return false;
}

// Takes the triangles waiting in piece_, measures their box and visible area, and adds them to a
// run, leaving piece_ empty for the next shape. Moving a piece back into an earlier run saves a
// draw, and the picture stays the same because it passes over nothing it touches.
void ShapeBatch::place(int kind, bool blend, unsigned texture, std::uint64_t key) {
  if (piece_.empty()) return;
  Box box;
  double area = 0.0;
  glm::vec2 corner[3];
  for (std::size_t i = 0; i < piece_.size(); ++i) {
    glm::vec2& p = corner[i % 3];
    if (!toPixels(piece_[i].position, p)) {  // behind the eye: over everything
      box = {glm::vec2(-1e30f), glm::vec2(1e30f)};
      area = double(viewport_.x) * double(viewport_.y);
      break;
    }
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
    if (i % 3 == 2) area += areaInside(corner[0], corner[1], corner[2], viewport_);
  }
  if (!blend) traffic_.opaque += area;
  else traffic_.blended += area;
  if (blend && kind != int(QuadKind::Flat)) traffic_.shaded += area;
  // The latest run of the same shader and blending, unless a run after it
  // overlaps the piece (the piece must be drawn after that one).
  Run* target = nullptr;
  for (int i = int(used_) - 1, looked = 0; i >= 0 && looked < kLookBack; --i, ++looked) {
    Run& r = runs_[std::size_t(i)];
    // Tested before the overlap on purpose: triangles within a run are drawn in order, so a piece
    // may overlap the run it joins.
    if (r.kind == kind && r.blend == blend && r.texture == texture) {
      // A full run ends the search too, since going past it would need its overlap test. The limit
      // only stops joining: a larger piece still gets a run of its own, undivided.
      if (r.vertices.size() + piece_.size() <= kMaxRunVertices) target = &r;
      break;
    }
    if (r.overlaps(box)) break;
  }
  if (!target) {
    // Runs past used_ are left from earlier flushes and filled again, which keeps their vectors'
    // memory.
    if (used_ == runs_.size()) runs_.emplace_back();
    target = &runs_[used_++];
    target->kind = kind;
    target->blend = blend;
    target->texture = texture;
    target->vertices.clear();
    target->pieces.clear();
    target->keys.clear();
    target->bounds = {};
  }
  target->vertices.insert(target->vertices.end(), piece_.begin(), piece_.end());
  target->bounds.min = glm::min(target->bounds.min, box.min);
  target->bounds.max = glm::max(target->bounds.max, box.max);
  target->pieces.push_back(box);
  // The vertices cannot tell when a texture's content changes, so `key` is folded in to carry
  // that.
  target->keys.push_back(foldKey(hashBytes(piece_.data(), piece_.size() * sizeof(ShapeVertex)), key));
  piece_.clear();
}

void ShapeBatch::whole(const glm::vec3 c[4], glm::vec2 half, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4 colors[4],
                       int kind, bool blend, glm::vec4 params, glm::vec4 arc) {
  // Nothing to see (a faded-out layer): no pixels to pay for.
  if (colors[0].w <= 0.0f && colors[1].w <= 0.0f && colors[2].w <= 0.0f && colors[3].w <= 0.0f) return;
  const glm::vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  // The bottom corners take uvMax.y: v runs downwards here, while the local y runs up.
  const glm::vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  for (int i : {0, 1, 2, 0, 2, 3}) piece_.push_back({c[i], local[i], half, uv[i], colors[i], params, arc});
  place(kind, blend);
}

void ShapeBatch::pieces(const glm::vec3 c[4], glm::vec2 half, const std::vector<glm::vec2>& triangles, int kind,
                        bool blend, glm::vec4 bottom, glm::vec4 top, glm::vec4 params, glm::vec4 arc) {
  if (triangles.empty()) return;
  // The position is built from corners 0, 1 and 3 alone, so the quad is taken as a parallelogram.
  // Points beyond `half` are carried on along the same axes, which the rim added by quad() relies
  // on.
  const glm::vec3 alongX = (c[1] - c[0]) / (2.0f * half.x), alongY = (c[3] - c[0]) / (2.0f * half.y);
  for (glm::vec2 l : triangles) {
    // With half.y = 10, a point at y = 5 takes 15 / 20 = 0.75 of the top colour.
    const glm::vec4 color = bottom == top ? bottom : glm::mix(bottom, top, (l.y + half.y) / (2.0f * half.y));
    piece_.push_back({c[0] + alongX * (l.x + half.x) + alongY * (l.y + half.y), l, half, {}, color, params, arc});
  }
  place(kind, blend);
}

// Splits the shape where it can: the edges go through the shape's own shader and the inside
// through the flat one, which needs no blending when the colours are opaque. Otherwise the whole
// quad goes through the shape's shader.
void ShapeBatch::quad(const glm::vec3 c[4], glm::vec2 size, const Sprite& s, glm::vec4 color, float fill,
                      std::optional<glm::vec4> topColor) {
  const glm::vec4 top = topColor.value_or(color);
  if (color.w <= 0.0f && top.w <= 0.0f) return;
  const glm::vec2 half = glm::abs(size) * 0.5f;
  const int kind = int(s.shape);
  const glm::vec4 params{float(kind), s.radius, s.thickness, fill};
  const glm::vec4 arc{glm::radians(s.arcStart), glm::radians(s.arcEnd), 0, 0};
  const glm::vec2 perUnit = pixelsPerUnit(c, half);
  ShapeOutline outline{kind, half, s.radius, s.thickness, arc.x, arc.y, fill, upright(c)};
  // A shape reaching its quad's side (a circle, a rect) smooths its edge half
  // a pixel past it: drawn to the side alone, a side that falls on pixel
  // centres (a scaled canvas) loses that pixel row on its top and right only.
  // The pieces reach a pixel further, where the shader leaves nothing else.
  const glm::vec2 reach = half + (perUnit.x > 0.0f && perUnit.y > 0.0f ? 1.0f / perUnit : glm::vec2(0.0f));
  if (splitShape(outline, perUnit, split_)) {
    // The band between the quad's sides and the reach, in four strips.
    const glm::vec2 in = half, out = reach;
    // At 2 pixels per unit a half of 10 reaches to 10.5. The bottom and top strips take the full
    // width and the side strips just the height between, so no corner is blended twice.
    const glm::vec2 frame[] = {{-out.x, -out.y}, {out.x, -out.y}, {out.x, -in.y},  {-out.x, -out.y}, {out.x, -in.y}, {-out.x, -in.y},
                               {-out.x, in.y},   {out.x, in.y},   {out.x, out.y},  {-out.x, in.y},   {out.x, out.y}, {-out.x, out.y},
                               {-out.x, -in.y},  {-in.x, -in.y},  {-in.x, in.y},   {-out.x, -in.y},  {-in.x, in.y},  {-out.x, in.y},
                               {in.x, -in.y},    {out.x, -in.y},  {out.x, in.y},   {in.x, -in.y},    {out.x, in.y},  {in.x, in.y}};
    if (out != in) split_.edges.insert(split_.edges.end(), std::begin(frame), std::end(frame));
    pieces(c, half, split_.edges, kind, true, color, top, params, arc);
    // Opaque only when both ends of the gradient are; otherwise what lies behind must show
    // through.
    pieces(c, half, split_.inside, int(QuadKind::Flat), std::min(color.w, top.w) < 1.0f, color, top, params, arc);
    return;
  }
  split_.edges.assign({-reach, {reach.x, -reach.y}, reach, -reach, reach, {-reach.x, reach.y}});
  pieces(c, half, split_.edges, kind, true, color, top, params, arc);
}

void ShapeBatch::glyph(const glm::vec3 c[4], const GlyphPiece& g, glm::vec4 color) {
  const glm::vec4 colors[4] = {color, color, color, color};
  // Glyphs with and without a shadow are separate kinds, so they never share a run.
  const int kind = int(g.shadowAlpha > 0.0f ? QuadKind::ShadowedGlyph : QuadKind::Glyph);
  whole(c, {1, 1}, g.uvMin, g.uvMax, colors, kind, true, {g.fieldMin, g.fieldMax},
        {g.shadowShift, g.shadowAlpha, 0.0f});
}

void ShapeBatch::soft(const glm::vec3 c[4], glm::vec4 color) {
  const glm::vec4 colors[4] = {color, color, color, color};
  whole(c, {1, 1}, {}, {}, colors, int(QuadKind::Soft), true, {float(QuadKind::Soft), 0, 0, 1}, {});
}

void ShapeBatch::strip(const glm::vec3 c[4], const glm::vec4 colors[4]) {
  whole(c, {1, 1}, {}, {}, colors, int(QuadKind::Flat), true, {float(QuadKind::Flat), 0, 0, 1}, {});
}

void ShapeBatch::solid(const glm::vec3 c[4], glm::vec4 color, glm::vec4 top) {
  // The first two corners are the bottom ones, the last two the top.
  const glm::vec4 colors[4] = {color, color, top, top};
  whole(c, {1, 1}, {}, {}, colors, int(QuadKind::Flat), std::min(color.w, top.w) < 1.0f, {float(QuadKind::Flat), 0, 0, 1},
        {});
}

void ShapeBatch::picture(const glm::vec3 c[4], glm::vec2 half, const std::vector<glm::vec2>& triangles, bool blend,
                         unsigned texture, std::uint64_t key) {
  if (triangles.empty() || half.x <= 0.0f || half.y <= 0.0f) return;
  const glm::vec3 alongX = (c[1] - c[0]) / (2.0f * half.x), alongY = (c[3] - c[0]) / (2.0f * half.y);
  const glm::vec4 params{float(QuadKind::Picture), 0, 0, 1};
  for (glm::vec2 l : triangles) {
    // Here v grows upwards with the local y, unlike in whole(): with half.y = 100, y = 50 gives
    // 0.75.
    const glm::vec2 uv = (l + half) / (2.0f * half);
    piece_.push_back({c[0] + alongX * (l.x + half.x) + alongY * (l.y + half.y), l, half, uv, glm::vec4(1.0f), params, {}});
  }
  place(int(QuadKind::Picture), blend, texture, key);
}

void ShapeBatch::flush() {
  if (used_ == 0) return;
  // Runs before atlas_ and atlasEpoch_ are read below, so that changes it makes to them reach
  // these calls.
  if (beforeDraw) beforeDraw();
  const DrawState outer = list_.state;
  const glm::vec2 origin(float(outer.viewport.x0), float(outer.viewport.y0));
  // The shape shaders write no clip distances and draw both faces.
  list_.state.cull = false;
  list_.state.clipPlanes = false;
  for (std::size_t i = 0; i < used_; ++i) {
    const Run& r = runs_[i];
    const Program& p = program(r.kind);
    ShapeCall call;
    call.program = p.id;
    call.vao = vao_;
    // A run without a texture of its own gets the glyph atlas.
    call.texture = r.texture ? r.texture : atlas_;
    call.uViewProj = p.uViewProj;
    call.uAtlas = p.uAtlas;
    // Counted from the start of frame_, so the runs of several flushes share one buffer.
    call.first = int(frame_.size());
    call.count = int(r.vertices.size());
    call.viewProj = viewProj_;
    frame_.insert(frame_.end(), r.vertices.begin(), r.vertices.end());
    list_.state.blend = r.blend;
    const bool glyphs = r.kind == int(QuadKind::Glyph) || r.kind == int(QuadKind::ShadowedGlyph);
    // A new atlas epoch changes the keys of glyph calls even if their vertices are the same; other
    // shapes do not depend on the atlas and keep theirs.
    list_.shapes(call, foldKey(std::uint64_t(r.kind), glyphs ? atlasEpoch_ : 0));
    // Each piece's box in window pixels, a pixel more each way for the
    // smoothed edges and rounding.
    for (std::size_t k = 0; k < r.pieces.size(); ++k) {
      const Box& b = r.pieces[k];
      // A piece behind the eye has a box of 1e30 each way, which no int holds; 1e9 fits. The
      // origin then moves the box from the viewport to the window.
      const glm::vec2 lo = glm::clamp(glm::floor(b.min) - 1.0f, glm::vec2(-1e9f), glm::vec2(1e9f)) + origin;
      const glm::vec2 hi = glm::clamp(glm::ceil(b.max) + 1.0f, glm::vec2(-1e9f), glm::vec2(1e9f)) + origin;
      list_.footprint({int(lo.x), int(lo.y), int(hi.x), int(hi.y)}, r.keys[k]);
    }
    ++traffic_.draws;
  }
  list_.state = outer;
  // The caller's state comes back except for blending, which is left on.
  list_.state.blend = true;
  used_ = 0;
}

void ShapeBatch::upload() {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame_.size() * sizeof(ShapeVertex)), frame_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace bg
