#pragma once
// A frame's drawing as a list of commands, recorded before any is played, so
// that a frame can play only the commands that meet the rects it draws again
// (damage.h). A command is self-contained: playing it sets every piece of GL
// state it draws with (the framebuffer, viewport, scissor, blending, culling,
// winding, depth, clip planes, program, uniforms, vertex array, texture) and
// relies on nothing set outside it. With it go its footprints: boxes of window
// pixels it may touch (conservative), each with a key of everything its pixels
// there depend on. Needs a current GL context to play.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/desktop/damage.h"

namespace bg {

// The state a command draws with.
struct DrawState {
  unsigned framebuffer = 0;  // 0: the window
  PixelBox viewport;
  PixelBox scissor;  // the draw target's rect: nothing outside it is touched
  bool blend = true;
  bool cull = false;
  bool clockwise = false;  // front faces wind clockwise on screen
  bool depthTest = false;
  bool depthWrite = true;
  bool clipPlanes = false;  // gl_ClipDistance 0 and 1
  bool operator==(const DrawState&) const = default;
};

// Flat layers: a run of triangles of the frame's shape vertices.
struct ShapeCall {
  unsigned program = 0, vao = 0, texture = 0;
  int uViewProj = -1, uAtlas = -1;
  int first = 0, count = 0;
  glm::mat4 viewProj{1.0f};
};

// The vertex attributes every mesh is drawn with. A mesh's own vertex array
// holds positions and normals and leaves colour, gloss and its two clip
// planes to the constant values its draw sets; a batch of meshes
// (mesh_batch.h) holds them all, in the world, and draws with identity
// placement matrices.
inline constexpr unsigned kMeshPosition = 0, kMeshNormal = 1, kMeshColor = 2, kMeshGloss = 3, kMeshClip0 = 4,
                          kMeshClip1 = 5;

// What a mesh draws with beyond its vertex array (colour, gloss and clip
// planes go as constant attributes): floats only, hashed as bytes.
struct MeshUniforms {
  glm::mat4 mvp{1.0f}, model{1.0f};
  glm::mat3 normal{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 clip[2] = {glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, 0, 1)};
  glm::vec3 toLight{0.0f}, lightColor{1.0f}, ambient{0.0f}, eye{0.0f};
  float gloss = 0.0f;
};

struct MeshCall {
  unsigned program = 0, vao = 0;
  int count = 0;
  int uMvp = -1, uModel = -1, uNormal = -1, uToLight = -1, uLightColor = -1, uAmbient = -1, uEye = -1;
  MeshUniforms u;
};

struct BlitCall {
  unsigned from = 0, to = 0;  // framebuffers
  PixelBox source, target;
};

class DisplayList {
 public:
  // What the next command draws with.
  DrawState state;

  // Empties the list for a new frame (the state stays).
  void reset();
  // Clears the scissor's rect of `state`'s framebuffer: its colour and/or depth.
  void clear(glm::vec4 color, bool colorBuffer, bool depthBuffer);
  // A run of shape triangles or a mesh's draw (or a batch's: one footprint
  // for each of its meshes, with its run of indices); its footprints follow
  // (footprint()). `key` covers what the call's pixels depend on beyond
  // `state` and each footprint's own key.
  void shapes(const ShapeCall& call, std::uint64_t key);
  void mesh(const MeshCall& call, std::uint64_t key);
  // A copy between framebuffers (no scissor unless into the window).
  void blit(const BlitCall& call);
  // A box of window pixels the last command may touch, with a key of what
  // its pixels there depend on.
  void footprint(const PixelBox& box, std::uint64_t key);
  // A footprint of one mesh of a batch, which draws `count` indices from
  // `first`: a rect drawn again plays only the meshes whose footprints meet it.
  void footprint(const PixelBox& box, std::uint64_t key, std::uint32_t first, std::uint32_t count);

  std::size_t size() const { return commands_.size(); }
  // Whether some command draws offscreen: the frame's footprints then do not
  // describe its picture, which is damaged whole.
  bool offscreen() const { return offscreen_; }
  // The footprints in playing order, each clipped to its command's scissor.
  void addTo(DamageGrid& grid) const;
  // One key of every footprint, box and key, in order: equal keys, equal pictures.
  std::uint64_t key() const;
  // For each rect of `framebuffer` (0: the window): clears it (unless a clear
  // covers it first), then plays the commands that meet it, clipped to it;
  // commands into other framebuffers play whole. Returns the commands played.
  int play(const std::vector<PixelBox>& rects, unsigned framebuffer = 0) const;

 private:
  enum class Kind : std::uint8_t { Clear, Shapes, Mesh, Blit };
  struct ClearCall {
    glm::vec4 color;
    bool colorBuffer, depthBuffer;
  };
  struct Command {
    Kind kind;
    std::uint32_t index;  // into the calls of its kind
    DrawState state;
    std::uint64_t key;
    std::uint32_t first, end;  // footprints
    PixelBox bounds;           // of its footprints
  };
  struct Footprint {
    PixelBox box;
    std::uint64_t key;
    std::uint32_t first = 0, count = 0;  // a batch's mesh: its indices
  };
  void add(Kind kind, std::uint32_t index, std::uint64_t key);
  bool meets(const Command& c, const PixelBox& rect) const;

  std::vector<Command> commands_;
  std::vector<Footprint> footprints_;
  std::vector<ClearCall> clears_;
  std::vector<ShapeCall> shapes_;
  std::vector<MeshCall> meshes_;
  std::vector<BlitCall> blits_;
  bool offscreen_ = false;
};

}  // namespace bg
