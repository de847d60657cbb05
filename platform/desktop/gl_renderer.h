#pragma once
// The OpenGL 3.3 renderer: the cameras' views of the world (meshes, sprites,
// particles, trails), then the canvases, then overlays, into a rect of a
// framebuffer. A picture is recorded first as a display list (display_list.h)
// and then played, whole or in the rects that changed. It reads the scene and
// never changes it. Needs a current GL context for its whole life.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/desktop/display_list.h"
#include "platform/desktop/font.h"
#include "platform/desktop/kept_pictures.h"
#include "platform/desktop/mesh_batch.h"
#include "platform/desktop/overlay.h"
#include "platform/desktop/shape_batch.h"
#include "platform/mesh.h"

namespace bg {

class BodySmoothing;
class Engine;
class Log;

// Where a picture goes: a rect of the bound framebuffer, in its pixels from
// the bottom left. Nothing outside it is touched.
struct DrawTarget {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};
};

struct RenderStats {
  int meshes = 0;
  int sprites = 0;
  int particles = 0;
  int uiElements = 0;
  int keptPictures = 0;  // user-interface groups placed from their kept pictures
  PixelTraffic pixels;  // of sprites, particles, trails, canvases and overlays
  // Of the display list: its commands, the commands played (one command
  // counts once for each rect it meets) and the window pixels drawn again.
  int commands = 0;
  int played = 0;
  double damaged = 0.0;
};

class GlRenderer {
 public:
  GlRenderer(const std::string& fontPath, const Log& log);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Starts recording a picture: the stats count from here.
  void beginPicture();
  // The framebuffer what follows draws into (0: the window).
  void setFramebuffer(unsigned id);
  // A plain colour over a rect of the framebuffer.
  void clearRect(DrawTarget target, glm::vec4 color);
  // Copies a rect from one framebuffer to another.
  void copy(unsigned from, unsigned to, glm::ivec2 sourceOrigin, glm::ivec2 targetOrigin, glm::ivec2 size);
  // The recorded picture.
  const DisplayList& displayList() const { return list_; }
  // Changes whenever glyphs drawn before may have moved in the atlas (it
  // started over): a picture recorded across a change is recorded again.
  std::uint64_t atlasEpoch() const { return atlasEpoch_; }
  // Plays the picture in the rects (window pixels; none: nothing is drawn),
  // then lets go of meshes no renderer holds. Returns the commands played.
  int play(const std::vector<PixelBox>& rects);
  // The cameras' pictures of the world, bodies where `smoothing` draws them;
  // without its meshes (and without depth) when `meshes` is false.
  void drawWorld(Engine& engine, DrawTarget target, const BodySmoothing* smoothing = nullptr, bool meshes = true);
  // The rect of the target's pixels (from its origin, `lo` inclusive, `hi`
  // exclusive) that the world's meshes may cover; false when none is seen.
  bool meshBounds(Engine& engine, DrawTarget target, const BodySmoothing* smoothing, glm::ivec2& lo, glm::ivec2& hi);
  // The canvases over it.
  void drawUi(Engine& engine, DrawTarget target);
  // Overlay items in reference pixels scaled to the target.
  void drawOverlay(const Overlay& overlay, DrawTarget target);
  // Whether the first camera clears the picture (else it draws over what is there).
  static bool firstCameraClears(Engine& engine);
  // Whether the world holds meshes (the one kind whose edges need multisampling).
  static bool hasMeshes(Engine& engine);
  // Whether the world's meshes need a depth buffer: some camera that sees
  // them draws with one (not in painter's order).
  static bool needsDepth(Engine& engine);
  // Of the picture since beginPicture().
  RenderStats stats() const;
  Font& font() { return font_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
    std::uint64_t serial = 0;  // of its last upload: what its pixels depend on
    std::vector<std::uint32_t> wound;  // its triangles as uploaded (outwardWinding)
    // How much the light can swing across one triangle: the largest angle
    // between its corner normals times its narrowest width (mesh units; 0 when flat).
    float bend = 0.0f;
    // The box and a sphere around every vertex (mesh units).
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f}, centre{0.0f};
    float radius = 0.0f;
    // The mean of the vertices: where painter's order places the mesh (a
    // piece of a ring has it on its middle line, its box centre off to a side).
    glm::vec3 middle{0.0f};
  };
  struct MeshProgram {
    unsigned id = 0;
    int uMvp = -1, uModel = -1, uNormal = -1, uToLight = -1, uLightColor = -1, uAmbient = -1, uEye = -1;
  };
  const GpuMesh& gpuMesh(const MeshPtr& mesh);
  // Records the mesh draws waiting to go as one (pending_).
  void flushMeshes();
  // Meshes that no renderer holds any more leave the GPU (once a frame).
  void releaseUnusedMeshes();
  void uploadAtlas();
  void begin(DrawTarget target);
  Font font_;
  DisplayList list_;
  ShapeBatch batch_;
  KeptPictures kept_;  // of user-interface groups that only move or scale
  // Lit at the corners, lit at every pixel (curved meshes near the camera), unlit.
  MeshProgram lit_, litPerPixel_, unlit_;
  unsigned atlasTexture_ = 0;
  std::uint64_t atlasEpoch_ = 0;
  std::uint64_t uploads_ = 0;  // of meshes, ever
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  // Consecutive mesh draws with the same program, state, light and eye, not
  // recorded yet: one draw of a batch when there are several.
  struct PendingMeshes {
    MeshCall call;  // the first's, as it draws alone
    DrawState state;
    glm::mat4 viewProj{1.0f};
    std::vector<PlacedMesh> members;
    std::vector<PixelBox> footprints;
  };
  PendingMeshes pending_;
  MeshBatches batches_;
  std::vector<std::uint64_t> keys_;  // of a batch's members, kept for its footprints
  RenderStats stats_;
};

}  // namespace bg
