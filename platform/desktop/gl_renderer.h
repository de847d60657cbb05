#pragma once
// The OpenGL 3.3 renderer: draws the cameras' views of the world (meshes,
// sprites, particles, trails), then the canvases, then overlays. It reads the
// scene and never changes it. Needs a current GL context for its whole life.

#include <glm/glm.hpp>

#include <memory>
#include <unordered_map>

#include "platform/desktop/font.h"
#include "platform/desktop/overlay.h"
#include "platform/desktop/shape_batch.h"
#include "platform/mesh.h"

namespace bg {

class Engine;
class Log;

struct RenderStats {
  int meshes = 0;
  int sprites = 0;
  int particles = 0;
  int uiElements = 0;
};

class GlRenderer {
 public:
  GlRenderer(const std::string& fontPath, const Log& log);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws the engine's scene into the bound framebuffer of `size` pixels.
  void drawScene(Engine& engine, glm::ivec2 size);
  // Draws overlay items in reference pixels scaled to `size`.
  void drawOverlay(const Overlay& overlay, glm::ivec2 size);
  const RenderStats& stats() const { return stats_; }
  Font& font() { return font_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
  };
  const GpuMesh& gpuMesh(const MeshPtr& mesh);
  void uploadAtlas();
  void drawWorld(Engine& engine, glm::ivec2 size);
  void drawUi(Engine& engine, glm::ivec2 size);
  void drawText(const std::string& text, float fontSize, glm::vec2 rectSize, int alignment, const glm::mat4& toScreen,
                glm::vec2 origin, glm::vec4 color, bool shadow);

  Font font_;
  ShapeBatch batch_;
  unsigned meshProgram_ = 0;
  int uMvp_ = -1, uModel_ = -1, uColor_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uEye_ = -1,
      uLit_ = -1, uGloss_ = -1;
  unsigned atlasTexture_ = 0;
  int atlasVersion_ = -1;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  RenderStats stats_;
};

}  // namespace bg
