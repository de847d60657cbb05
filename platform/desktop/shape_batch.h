#pragma once
// Batched quads for the shape shaders: every sprite, user-interface image,
// glyph, particle and trail piece goes through it. Quads are drawn in the
// order they come; a run of quads of one kind is one draw call.
// Needs a current GL context.

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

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

  struct Program {
    unsigned id = 0;
    int uViewProj = -1, uAtlas = -1;
  };
  // Built when a kind is first drawn.
  const Program& program(int kind);

  const Log& log_;
  std::vector<ShapeVertex> vertices_;
  std::unordered_map<int, Program> programs_;
  int kind_ = 0;  // of the quads in `vertices_`
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned atlas_ = 0;
  glm::mat4 viewProj_{1.0f};
};

// Compiles and links a program; 0 (with a log line) on failure.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, const Log& log);

}  // namespace bg
