#include "platform/desktop/shape_batch.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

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
  return s;
}

}  // namespace

unsigned buildProgram(const char* vs, const char* fs, const Log& log) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, log), f = compile(GL_FRAGMENT_SHADER, fs, log);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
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

ShapeBatch::ShapeBatch(const Log& log) : log_(log) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  struct Attr {
    int size;
    std::size_t offset;
  };
  const Attr attrs[] = {{3, offsetof(ShapeVertex, position)}, {2, offsetof(ShapeVertex, local)},
                        {2, offsetof(ShapeVertex, half)},     {2, offsetof(ShapeVertex, uv)},
                        {4, offsetof(ShapeVertex, color)},    {4, offsetof(ShapeVertex, params)},
                        {4, offsetof(ShapeVertex, arc)}};
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(attrs[i].offset));
  }
  // One index list for the largest batch: quads as two triangles.
  std::vector<std::uint32_t> idx;
  constexpr std::uint32_t kMaxQuads = 16384;
  idx.reserve(kMaxQuads * 6);
  for (std::uint32_t q = 0; q < kMaxQuads; ++q)
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + i);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

ShapeBatch::~ShapeBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  for (const auto& [kind, p] : programs_) glDeleteProgram(p.id);
}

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

void ShapeBatch::setProjection(const glm::mat4& vp) {
  flush();
  viewProj_ = vp;
}

void ShapeBatch::push(const glm::vec3 c[4], glm::vec2 half, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4 colors[4],
                      glm::vec4 params, glm::vec4 arc) {
  // Nothing to see (a faded-out layer): no pixels to pay for.
  if (colors[0].w <= 0.0f && colors[1].w <= 0.0f && colors[2].w <= 0.0f && colors[3].w <= 0.0f) return;
  int kind = int(params.x);
  if (kind != kind_ || vertices_.size() >= 16384 * 4) flush();
  kind_ = kind;
  const glm::vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  const glm::vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  for (int i = 0; i < 4; ++i) vertices_.push_back({c[i], local[i], half, uv[i], colors[i], params, arc});
}

void ShapeBatch::quad(const glm::vec3 c[4], glm::vec2 size, const Sprite& s, glm::vec4 color, float fill) {
  const glm::vec4 colors[4] = {color, color, color, color};
  push(c, glm::abs(size) * 0.5f, {}, {}, colors, {float(int(s.shape)), s.radius, s.thickness, fill},
       {glm::radians(s.arcStart), glm::radians(s.arcEnd), 0, 0});
}

void ShapeBatch::glyph(const glm::vec3 c[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
  const glm::vec4 colors[4] = {color, color, color, color};
  push(c, {1, 1}, uvMin, uvMax, colors, {float(QuadKind::Glyph), 0, 0, 1}, {});
}

void ShapeBatch::soft(const glm::vec3 c[4], glm::vec4 color) {
  const glm::vec4 colors[4] = {color, color, color, color};
  push(c, {1, 1}, {}, {}, colors, {float(QuadKind::Soft), 0, 0, 1}, {});
}

void ShapeBatch::strip(const glm::vec3 c[4], const glm::vec4 colors[4]) {
  push(c, {1, 1}, {}, {}, colors, {float(QuadKind::Strip), 0, 0, 1}, {});
}

void ShapeBatch::flush() {
  if (vertices_.empty()) return;
  if (beforeDraw) beforeDraw();
  const Program& p = program(kind_);
  glUseProgram(p.id);
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glUniform1i(p.uAtlas, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(ShapeVertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace bg
