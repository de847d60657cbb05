#pragma once
// Batched quads for the shape shader: every sprite, user-interface image,
// glyph, particle and trail piece goes through it. Needs a current GL context.

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sprite.h"

namespace bg {

class Log;

// Kinds beyond the sprite shapes, for the shader.
enum class QuadKind : int { Glyph = 100, Soft = 101 };

struct ShapeVertex {
  glm::vec3 position;
  glm::vec2 local;   // position inside the quad, same units as `half`
  glm::vec2 half;    // half the quad's size
  glm::vec2 uv;      // atlas coordinates (glyphs)
  glm::vec4 color;
  glm::vec4 params;  // kind, radius, thickness, fill
  glm::vec4 arc;     // start and end, radians
};

class ShapeBatch {
 public:
  explicit ShapeBatch(const Log& log);
  ~ShapeBatch();
  ShapeBatch(const ShapeBatch&) = delete;
  ShapeBatch& operator=(const ShapeBatch&) = delete;

  // A quad from four corners (bottom left, bottom right, top right, top left)
  // in the space of the current projection.
  void quad(const glm::vec3 corners[4], glm::vec2 size, const Sprite& sprite, glm::vec4 color, float fill = 1.0f);
  void glyph(const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
  void soft(const glm::vec3 corners[4], glm::vec4 color);
  // A strip piece with colours per corner (trails).
  void strip(const glm::vec3 corners[4], const glm::vec4 colors[4]);

  void setProjection(const glm::mat4& viewProjection);
  void setAtlas(unsigned texture) { atlas_ = texture; }
  // Called before each draw (the renderer uploads glyphs added since the last).
  std::function<void()> beforeDraw;
  void flush();

 private:
  void push(const glm::vec3 corners[4], glm::vec2 half, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4 colors[4],
            glm::vec4 params, glm::vec4 arc);

  std::vector<ShapeVertex> vertices_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int uViewProj_ = -1, uAtlas_ = -1;
  unsigned atlas_ = 0;
  glm::mat4 viewProj_{1.0f};
};

// Compiles and links a program; 0 (with a log line) on failure.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, const Log& log);

}  // namespace bg
