#include "platform/desktop/gl_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/desktop/body_smoothing.h"
#include "platform/desktop/mesh_footprint.h"
#include "platform/desktop/ui_drawing.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/world.h"

namespace bg {

namespace {

// One directional light with ambient: a soft wrapped diffuse, a touch of
// specular and a rim for bright, clean shading. The normal matrix and the light
// come from the CPU (the light once per camera); colour, gloss and the two
// clip planes are vertex attributes (one value for a whole mesh, or each
// vertex's in a batch).
const char* kLighting = R"(
uniform vec3 uToLight; uniform vec3 uLightColor; uniform vec3 uAmbient; uniform vec3 uEye;
vec3 shade(vec3 n, vec3 world, vec3 color, float gloss) {
  vec3 l = uToLight;  // unit length
  vec3 v = normalize(uEye - world);
  float nl = dot(n, l);
  float diff = max(nl, 0.0) * 0.8 + 0.2 * (0.5 + 0.5 * nl);
  float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 8.0 + 56.0 * gloss) * gloss;
  float facing = 1.0 - max(dot(n, v), 0.0);
  float rim = facing * facing * facing * 0.15;
  return color * (uAmbient + uLightColor * diff) + uLightColor * highlight + rim;
}
)";

std::string withLighting(const char* inputs, const char* main) {
  return std::string("#version 330 core\n") + inputs + kLighting + main;
}

// Most meshes are shaded at their corners and the colour runs between them:
// a software rasteriser pays for every pixel's shader, and the light changes
// little across the makers' small facets.
std::string litVertex() {
  return withLighting(R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGloss;
layout(location = 4) in vec4 aClip0;
layout(location = 5) in vec4 aClip1;
uniform mat4 uMvp; uniform mat4 uModel; uniform mat3 uNormal;
out vec3 vColor; flat out float vAlpha;
)",
                      R"(
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vec4 world = uModel * vec4(aPos, 1.0);
  gl_ClipDistance[0] = dot(aClip0, world);
  gl_ClipDistance[1] = dot(aClip1, world);
  vColor = shade(normalize(uNormal * aNormal), world.xyz, aColor.rgb, aGloss);
  vAlpha = aColor.a;
}
)");
}

const char* kLitFragment = R"(#version 330 core
in vec3 vColor; flat in float vAlpha;
out vec4 oColor;
void main() { oColor = vec4(vColor, vAlpha); }
)";

// A curved mesh whose facets are large on screen (a big ball near the camera)
// would show them in its highlight: it is shaded at every pixel.
const char* kPerPixelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGloss;
layout(location = 4) in vec4 aClip0;
layout(location = 5) in vec4 aClip1;
uniform mat4 uMvp; uniform mat4 uModel; uniform mat3 uNormal;
out vec3 vNormal; out vec3 vWorld; flat out vec4 vColor; flat out float vGloss;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vec4 world = uModel * vec4(aPos, 1.0);
  gl_ClipDistance[0] = dot(aClip0, world);
  gl_ClipDistance[1] = dot(aClip1, world);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  vColor = aColor;
  vGloss = aGloss;
}
)";

std::string perPixelFragment() {
  return withLighting(R"(
in vec3 vNormal; in vec3 vWorld; flat in vec4 vColor; flat in float vGloss;
out vec4 oColor;
)",
                      R"(
void main() { oColor = vec4(shade(normalize(vNormal), vWorld, vColor.rgb, vGloss), vColor.a); }
)");
}

// Unlit materials: their colour, flat.
const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 aClip0;
layout(location = 5) in vec4 aClip1;
uniform mat4 uMvp; uniform mat4 uModel;
flat out vec4 vColor;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vec4 world = uModel * vec4(aPos, 1.0);
  gl_ClipDistance[0] = dot(aClip0, world);
  gl_ClipDistance[1] = dot(aClip1, world);
  vColor = aColor;
}
)";

const char* kUnlitFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// A triangle whose light swings by less than this (radians times pixels
// across) shows no edges when shaded at its corners.
constexpr float kCornerShadedPixels = 3.0f;

// See GpuMesh::bend.
float bendOf(const Mesh& m) {
  float bend = 0.0f;
  const std::size_t n = m.positions.size();
  if (m.normals.size() != n) return bend;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const std::uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
    if (i[0] >= n || i[1] >= n || i[2] >= n) continue;
    float angle = 0.0f, longest = 0.0f;
    for (int e = 0; e < 3; ++e) {
      const std::uint32_t a = i[e], b = i[(e + 1) % 3];
      const float cosine = glm::dot(glm::normalize(m.normals[a]), glm::normalize(m.normals[b]));
      if (cosine == cosine) angle = std::max(angle, std::acos(std::clamp(cosine, -1.0f, 1.0f)));
      longest = std::max(longest, glm::length(m.positions[a] - m.positions[b]));
    }
    if (longest <= 0.0f) continue;
    const float twiceArea = glm::length(
        glm::cross(m.positions[i[1]] - m.positions[i[0]], m.positions[i[2]] - m.positions[i[0]]));
    bend = std::max(bend, angle * twiceArea / longest);
  }
  return bend;
}

// The planes of a view in world space (ax + by + cz + d >= 0 inside), for
// leaving out meshes that lie wholly outside it.
struct ViewPlanes {
  explicit ViewPlanes(const glm::mat4& viewProj) {
    const glm::vec4 w(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
    for (int i = 0; i < 3; ++i) {
      const glm::vec4 row(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]);
      planes[2 * i] = w + row;
      planes[2 * i + 1] = w - row;
    }
  }
  bool outside(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return true;
    return false;
  }
  glm::vec4 planes[6];
};

// A sphere around a mesh's vertices as placed by `model`: centre and radius.
std::pair<glm::vec3, float> placedSphere(const glm::mat4& model, glm::vec3 centre, float radius) {
  const glm::mat3 linear(model);
  const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  return {glm::vec3(model * glm::vec4(centre, 1.0f)), radius * scale};
}

PixelBox boxOf(DrawTarget t) { return {t.origin.x, t.origin.y, t.origin.x + t.size.x, t.origin.y + t.size.y}; }

// Whether two mesh draws are lit alike (then they may go as one batch).
bool sameLight(const MeshUniforms& a, const MeshUniforms& b) {
  return a.toLight == b.toLight && a.lightColor == b.lightColor && a.ambient == b.ambient && a.eye == b.eye;
}

// Told apart from a lone mesh's key: a batch's draw.
constexpr std::uint64_t kBatchKey = 0x6d65736862617463ull;

// The active and enabled components of type T, from the world's kept list
// (no scan of every component each frame).
template <class T, class F>
void forEachActive(const World& world, F&& f) {
  for (Component* c : world.componentsOfType<T>())
    if (c->isActiveAndEnabled()) f(*static_cast<T*>(c));
}

// A thing in painter's order (see Camera::depthFree), with its sort keys.
struct Painted {
  int rank;      // layers farthest from the eye's first, the eye's last
  int layer;
  int order;
  float across;  // how far ahead of the eye across the axis: far first
  float along;   // up the axis (down above the eye): low first
  int kind;      // as Transparent's
  Component* component;
  // A piece of a sliced mesh or of a trail: what lies along the axis from
  // `from` to `to`; else all of it.
  bool cut = false;
  float from = 0.0f, to = 0.0f;
};

struct Transparent {
  int order;
  float distance;
  int kind;  // 0 sprite, 1 mesh, 2 particles, 3 trail
  Component* component;
};

}  // namespace

GlRenderer::GlRenderer(const std::string& fontPath, const Log& log)
    : font_(fontPath, log), batch_(log, list_), kept_(log, font_, [this](ShapeBatch& b) {
        uploadAtlas();
        b.setAtlas(atlasTexture_, atlasEpoch_);
      }) {
  const std::string lit = litVertex(), perPixel = perPixelFragment();
  for (auto [program, vertex, fragment] :
       {std::tuple{&lit_, lit.c_str(), kLitFragment}, std::tuple{&litPerPixel_, kPerPixelVertex, perPixel.c_str()},
        std::tuple{&unlit_, kUnlitVertex, kUnlitFragment}}) {
    MeshProgram& p = *program;
    p.id = buildProgram(vertex, fragment, log);
    p.uMvp = glGetUniformLocation(p.id, "uMvp");
    p.uModel = glGetUniformLocation(p.id, "uModel");
    p.uNormal = glGetUniformLocation(p.id, "uNormal");
    p.uToLight = glGetUniformLocation(p.id, "uToLight");
    p.uLightColor = glGetUniformLocation(p.id, "uLightColor");
    p.uAmbient = glGetUniformLocation(p.id, "uAmbient");
    p.uEye = glGetUniformLocation(p.id, "uEye");
  }
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  batch_.setAtlas(atlasTexture_, atlasEpoch_);
  batch_.beforeDraw = [this] { uploadAtlas(); };
}

GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteTextures(1, &atlasTexture_);
  glDeleteProgram(lit_.id);
  glDeleteProgram(litPerPixel_.id);
  glDeleteProgram(unlit_.id);
}

void GlRenderer::uploadAtlas() {
  if (!font_.ok()) return;
  // The rows with new glyphs only: a whole upload is 4 MB, a frame's worth of time.
  auto [first, end] = font_.takeChangedRows();
  if (end <= first) return;
  // All of it changes when the atlas starts over (and on the first upload):
  // glyphs drawn before then are no longer where they were.
  if (first == 0 && end == Font::kAtlasSize) batch_.setAtlas(atlasTexture_, ++atlasEpoch_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, Font::kAtlasSize, end - first, GL_RED, GL_UNSIGNED_BYTE,
                  font_.atlas().data() + std::size_t(first) * Font::kAtlasSize);
}

const GlRenderer::GpuMesh& GlRenderer::gpuMesh(const MeshPtr& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  if (g.vao && g.source.lock() == mesh) return g;
  // New, or a mesh that reuses a freed one's address.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.source = mesh;
  g.serial = ++uploads_;
  std::vector<float> data;
  data.reserve(mesh->positions.size() * 6);
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    glm::vec3 p = mesh->positions[i], n = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // Wound to face where the normals point, so back faces can be culled.
  g.wound = outwardWinding(*mesh);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.wound.size() * sizeof(std::uint32_t)), g.wound.data(),
               GL_STATIC_DRAW);
  // Colour, gloss and clip planes stay constant attributes, set by each draw.
  glEnableVertexAttribArray(kMeshPosition);
  glVertexAttribPointer(kMeshPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(kMeshNormal);
  glVertexAttribPointer(kMeshNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  g.count = int(g.wound.size());
  g.bend = bendOf(*mesh);
  g.boundsMin = mesh->boundsMin();
  g.boundsMax = mesh->boundsMax();
  g.centre = (g.boundsMin + g.boundsMax) * 0.5f;
  g.radius = 0.0f;
  g.middle = glm::vec3(0.0f);
  for (glm::vec3 p : mesh->positions) {
    g.radius = std::max(g.radius, glm::length(p - g.centre));
    g.middle += p;
  }
  if (!mesh->positions.empty()) g.middle /= float(mesh->positions.size());
  return g;
}

void GlRenderer::begin(DrawTarget target) {
  DrawState& s = list_.state;
  s.viewport = {target.origin.x, target.origin.y, target.origin.x + target.size.x, target.origin.y + target.size.y};
  // Clears stay inside the target too (of the framebuffer's own pixels).
  s.scissor = s.viewport;
  if (s.framebuffer != 0) s.scissor = intersection(s.scissor, {0, 0, 1 << 20, 1 << 20});
  s.blend = true;
  s.cull = false;
  s.clipPlanes = false;
}

bool GlRenderer::firstCameraClears(Engine& engine) {
  const Camera* first = nullptr;
  for (Component* c : engine.world().componentsOfType<Camera>()) {
    auto* cam = static_cast<Camera*>(c);
    if (cam->isActiveAndEnabled() && (!first || cam->depth < first->depth)) first = cam;
  }
  return !first || first->clearColor;
}

bool GlRenderer::hasMeshes(Engine& engine) {
  for (Component* c : engine.world().componentsOfType<MeshRenderer>())
    if (c->isActiveAndEnabled() && static_cast<MeshRenderer*>(c)->mesh) return true;
  return false;
}

bool GlRenderer::needsDepth(Engine& engine) {
  bool depthCamera = false;
  forEachActive<Camera>(engine.world(), [&](const Camera& c) { depthCamera = depthCamera || !c.depthFree; });
  return depthCamera && hasMeshes(engine);
}

void GlRenderer::releaseUnusedMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      glDeleteVertexArrays(1, &it->second.vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

bool GlRenderer::meshBounds(Engine& engine, DrawTarget target, const BodySmoothing* smoothing, glm::ivec2& lo,
                            glm::ivec2& hi) {
  World& world = engine.world();
  const glm::vec2 size(target.size);
  const float aspect = size.x / std::max(size.y, 1.0f);
  const PixelBox own{0, 0, target.size.x, target.size.y};  // the rect from the target's origin
  PixelBox all;
  for (Component* c : world.componentsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    auto* cam = static_cast<Camera*>(c);
    glm::mat4 viewProj = cam->projection(aspect) * (smoothing ? smoothing->view(*cam) : cam->view());
    const ViewPlanes planes(viewProj);
    for (Component* m : world.componentsOfType<MeshRenderer>()) {
      auto* r = static_cast<MeshRenderer*>(m);
      if (!r->isActiveAndEnabled() || !r->mesh) continue;
      const GpuMesh& g = gpuMesh(r->mesh);
      const glm::mat4 model = smoothing ? smoothing->placement(r->gameObject()) : r->gameObject().localToWorld();
      const auto [centre, radius] = placedSphere(model, g.centre, g.radius);
      if (planes.outside(centre, radius)) continue;  // not drawn
      all = unionOf(all, projectedBox(viewProj * model, g.boundsMin, g.boundsMax, own));
    }
  }
  lo = {all.x0, all.y0};
  hi = {all.x1, all.y1};
  return !all.empty();
}

void GlRenderer::beginPicture() {
  stats_ = {};
  batch_.resetTraffic();
  batch_.beginFrame();
  list_.reset();
  list_.state = {};
}

void GlRenderer::setFramebuffer(unsigned id) { list_.state.framebuffer = id; }

void GlRenderer::clearRect(DrawTarget target, glm::vec4 color) {
  begin(target);
  list_.clear(color, true, false);
}

void GlRenderer::copy(unsigned from, unsigned to, glm::ivec2 sourceOrigin, glm::ivec2 targetOrigin, glm::ivec2 size) {
  // Into the window, scissored to where it lands (elsewhere unscissored).
  if (to == 0) begin({targetOrigin, size});
  list_.blit({from, to, {sourceOrigin.x, sourceOrigin.y, sourceOrigin.x + size.x, sourceOrigin.y + size.y},
              {targetOrigin.x, targetOrigin.y, targetOrigin.x + size.x, targetOrigin.y + size.y}});
}

int GlRenderer::play(const std::vector<PixelBox>& rects) {
  int played = 0;
  if (!rects.empty()) {
    batch_.upload();
    played = list_.play(rects);
  }
  for (const PixelBox& r : rects) stats_.damaged += double(r.area());
  stats_.commands = int(list_.size());
  stats_.played = played;
  releaseUnusedMeshes();
  batches_.releaseUnused();
  return played;
}

RenderStats GlRenderer::stats() const {
  RenderStats s = stats_;
  s.pixels = batch_.traffic();
  return s;
}

void GlRenderer::flushMeshes() {
  PendingMeshes& run = pending_;
  if (run.members.empty()) return;
  const DrawState outer = list_.state;
  list_.state = run.state;
  if (run.members.size() == 1) {
    list_.mesh(run.call, run.members[0].serial);
    list_.footprint(run.footprints[0], 0);
  } else {
    // In the world, lit as the first of them would be; each mesh's
    // footprint keyed by its own vertices.
    keys_.clear();
    for (const PlacedMesh& m : run.members) keys_.push_back(m.key());
    const MeshBatches::Drawn drawn = batches_.batch(run.members, keys_);
    MeshCall call = run.call;
    call.vao = drawn.vao;
    call.count = drawn.count;
    call.u.mvp = run.viewProj;
    call.u.model = glm::mat4(1.0f);
    call.u.normal = glm::mat3(1.0f);
    call.u.color = glm::vec4(1.0f);
    call.u.gloss = 0.0f;
    call.u.clip[0] = call.u.clip[1] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    list_.mesh(call, kBatchKey);
    std::uint32_t first = 0;  // the member's indices follow those before it
    for (std::size_t i = 0; i < run.members.size(); ++i) {
      const auto count = std::uint32_t(run.members[i].indices->size());
      list_.footprint(run.footprints[i], keys_[i], first, count);
      first += count;
    }
  }
  list_.state = outer;
  run.members.clear();
  run.footprints.clear();
}

void GlRenderer::drawWorld(Engine& engine, DrawTarget target, const BodySmoothing* smoothing, bool meshes) {
  begin(target);
  World& world = engine.world();
  glm::ivec2 size = target.size;
  auto placement = [smoothing](GameObject o) { return smoothing ? smoothing->placement(o) : o.localToWorld(); };
  std::vector<Camera*> cameras;
  for (Component* c : world.componentsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(static_cast<Camera*>(c));
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    list_.clear({0.08f, 0.09f, 0.12f, 1.0f}, true, true);
    return;
  }
  glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, -0.85f, 0.4f));
  glm::vec3 lightColor(1.0f), ambient(0.45f, 0.47f, 0.52f);
  if (auto* light = world.findComponent<DirectionalLight>()) {
    lightDir = light->gameObject().forward();
    lightColor = glm::vec3(light->color) * light->intensity;
    ambient = glm::vec3(light->ambient);
  }
  const glm::vec3 toLight = -glm::normalize(lightDir);
  float aspect = float(size.x) / float(std::max(size.y, 1));
  // Without meshes nothing writes depth: sprites skip the test and its reads.
  const bool useDepth = meshes && hasMeshes(engine);
  for (Camera* cam : cameras) {
    glm::mat4 view = smoothing ? smoothing->view(*cam) : cam->view(), projection = cam->projection(aspect);
    glm::mat4 viewProj = projection * view;
    glm::mat4 camWorld = glm::inverse(view);
    glm::vec3 eye(camWorld[3]);
    glm::vec3 camForward = glm::normalize(glm::vec3(camWorld[2]));
    glm::vec3 camRight = glm::normalize(glm::vec3(camWorld[0])), camUp = glm::normalize(glm::vec3(camWorld[1]));
    const bool depthTest = useDepth && !cam->depthFree;
    list_.clear(glm::vec4(glm::vec3(cam->backgroundColor), 1.0f), cam->clearColor, depthTest);
    list_.state.depthTest = depthTest;
    // The light and the eye of every mesh this camera draws.
    MeshUniforms lighting;
    lighting.toLight = toLight;
    lighting.lightColor = lightColor;
    lighting.ambient = ambient;
    lighting.eye = eye;
    // How far ahead of the eye a mesh's box comes nearest to it.
    auto nearestDepth = [&](const glm::mat4& model, const GpuMesh& g) {
      const glm::vec3 local = glm::clamp(glm::vec3(glm::inverse(model) * glm::vec4(eye, 1.0f)), g.boundsMin,
                                         g.boundsMax);
      return glm::dot(glm::vec3(model * glm::vec4(local, 1.0f)) - eye, camForward);
    };
    const ViewPlanes planes(viewProj);
    // `clip`: the two planes that keep it whole or cut it to a slab across
    // the axis (`cut`; painter's order only), or null.
    auto drawMesh = [&](MeshRenderer& r, const glm::vec4* clip, bool cut, bool blend) {
      const GpuMesh& g = gpuMesh(r.mesh);
      glm::mat4 model = placement(r.gameObject());
      glm::mat3 linear(model);
      const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
      const auto [centre, radius] = placedSphere(model, g.centre, g.radius);
      if (planes.outside(centre, radius)) return;
      glm::mat4 mvp = viewProj * model;
      glm::mat3 normal = glm::transpose(glm::inverse(linear));
      const MeshProgram* program = &unlit_;
      if (!r.material || r.material->lit) {
        // Pixels per mesh unit where the mesh comes nearest the eye: its
        // largest scale through the projection's vertical focal length, at
        // the depth of its box's point nearest the eye.
        const float depth = cam->orthographic ? 1.0f : std::max(nearestDepth(model, g), cam->nearClip);
        const float pixelsPerUnit = scale * std::abs(projection[1][1]) / depth * float(size.y) * 0.5f;
        const bool corners = r.material && r.material->shadeAtCorners;
        program = !corners && g.bend * pixelsPerUnit > kCornerShadedPixels ? &litPerPixel_ : &lit_;
      }
      const MeshProgram& p = *program;
        MeshCall call{p.id,     g.vao,         g.count,     p.uMvp, p.uModel,
                    p.uNormal, p.uToLight, p.uLightColor, p.uAmbient, p.uEye, lighting};
      call.u.mvp = mvp;
      call.u.model = model;
      call.u.normal = normal;
      call.u.color = r.material ? r.material->color() : glm::vec4(1.0f);
      call.u.gloss = r.material ? r.material->glossiness : 0.3f;
      if (clip) {
        call.u.clip[0] = clip[0];
        call.u.clip[1] = clip[1];
      }
      DrawState state = list_.state;
      state.cull = true;
      state.blend = blend;
      state.clipPlanes = clip != nullptr;
      // Outward faces wind counter-clockwise in a right-handed frame; the
      // cameras' left-handed projections (and any mirroring placement) turn
      // that over on screen.
      state.clockwise = glm::determinant(glm::mat3(mvp)) > 0.0f;
      // A piece's footprint is its slab's part of the box: clip[0] keeps
      // what lies past `from` along the axis, clip[1] what lies short of `to`.
      MeshSlab slab;
      if (cut) slab = {glm::transpose(model) * glm::vec4(glm::vec3(clip[0]), 0.0f), -clip[0].w, clip[1].w};
      const PixelBox footprint = projectedBox(mvp, g.boundsMin, g.boundsMax, boxOf(target), cut ? &slab : nullptr);
      PendingMeshes& run = pending_;
      if (!run.members.empty() && !(run.state == state && run.call.program == call.program &&
                                    run.viewProj == viewProj && sameLight(run.call.u, call.u)))
        flushMeshes();
      if (run.members.empty()) {
        run.call = call;
        run.state = state;
        run.viewProj = viewProj;
      }
      run.members.push_back(
          {r.mesh.get(), &g.wound, g.serial, model, call.u.color, call.u.gloss, {call.u.clip[0], call.u.clip[1]}});
      run.footprints.push_back(footprint);
      ++stats_.meshes;
    };

    // The things that blend (and, in painter's order, everything but
    // meshes) go through the batch.
    // `part`: the piece of a trail to draw (painter's order), else null for all.
    auto drawBlended = [&](int kind, Component* component, const Painted* part) {
      if (kind == 0) {
        auto& s = *static_cast<SpriteRenderer*>(component);
        glm::vec2 h = s.sprite.size * 0.5f;
        glm::vec2 fx{s.flipX ? -1.0f : 1.0f, s.flipY ? -1.0f : 1.0f};
        glm::mat4 m = placement(s.gameObject());
        glm::vec3 c[4];
        const glm::vec2 p[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        for (int i = 0; i < 4; ++i) c[i] = glm::vec3(m * glm::vec4(p[i] * fx, 0.0f, 1.0f));
        batch_.quad(c, s.sprite.size, s.sprite, s.color * tintOf(s.material));
        ++stats_.sprites;
      } else if (kind == 2) {
        auto& ps = *static_cast<ParticleSystem*>(component);
        Color tint = tintOf(ps.material);
        for (const Particle& p : ps.particles()) {
          float r = ps.sizeOf(p) * 0.5f;
          glm::vec3 rr = camRight * r, uu = camUp * r;
          const glm::vec3 c[4] = {p.position - rr - uu, p.position + rr - uu, p.position + rr + uu, p.position - rr + uu};
          batch_.soft(c, ps.colorOf(p) * tint);
          ++stats_.particles;
        }
      } else {
        auto& tr = *static_cast<TrailRenderer*>(component);
        const auto& pts = tr.points();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
          auto widthAt = [&](const TrailRenderer::Point& q, glm::vec3 dir, float& share) {
            share = std::clamp((tr.now() - q.born) / std::max(tr.time, 1e-3f), 0.0f, 1.0f);
            glm::vec3 side = glm::cross(dir, eye - q.position);
            float len = glm::length(side);
            side = len > 1e-6f ? side / len : camRight;
            return side * (glm::mix(tr.startWidth, tr.endWidth, share) * 0.5f);
          };
          glm::vec3 dir = pts[i + 1].position - pts[i].position;
          // The part of the segment inside the layer (all of it when whole).
          TrailRenderer::Point a = pts[i], b = pts[i + 1];
          if (part && part->cut) {
            const float ha = glm::dot(a.position, cam->paintAxis), hb = glm::dot(b.position, cam->paintAxis);
            const float from = part->from, to = part->to;
            float t0 = 0.0f, t1 = 1.0f;
            if (ha != hb) {
              const float u = (from - ha) / (hb - ha), v = (to - ha) / (hb - ha);
              t0 = std::max(t0, std::min(u, v));
              t1 = std::min(t1, std::max(u, v));
            } else if (ha < from || ha >= to) {
              continue;
            }
            if (t0 >= t1) continue;
            auto at = [&](float t) {
              return TrailRenderer::Point{glm::mix(pts[i].position, pts[i + 1].position, t),
                                          glm::mix(pts[i].born, pts[i + 1].born, t)};
            };
            a = at(t0);
            b = at(t1);
          }
          float s0, s1;
          glm::vec3 w0 = widthAt(a, dir, s0), w1 = widthAt(b, dir, s1);
          // The newest point has share 0: start colour at the object.
          Color tint = tintOf(tr.material);
          glm::vec4 c0 = glm::mix(tr.startColor, tr.endColor, s0) * tint, c1 = glm::mix(tr.startColor, tr.endColor, s1) * tint;
          const glm::vec3 q[4] = {a.position - w0, a.position + w0, b.position + w1, b.position - w1};
          const glm::vec4 cols[4] = {c0, c0, c1, c1};
          batch_.strip(q, cols);
        }
      }
    };
    auto depthOf = [&](GameObject o) { return glm::dot(o.position() - eye, camForward); };
    batch_.setProjection(viewProj, glm::vec2(size));

    if (cam->depthFree) {
      // Painter's order (see Camera::depthFree): one list of all, sorted,
      // each drawn over what came before, without depth.
      const glm::vec3 axis = cam->paintAxis;
      glm::vec3 across = camForward - axis * glm::dot(camForward, axis);
      across = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec3(0.0f);
      const bool layered = cam->paintPeriod > 0.0f && !cam->paintBounds.empty();
      // Seen from inside a stack, the layers under the eye go bottom up and
      // those over it top down (a ray meets only one side), the eye's last.
      const int eyeLayer = cam->paintLayerAt(glm::dot(eye, axis));
      std::vector<Painted> items;
      auto place = [&](glm::vec3 at, int layer, int order, int kind, Component* c) -> Painted& {
        const float along = glm::dot(at, axis);
        items.push_back({-std::abs(layer - eyeLayer), layer, order, glm::dot(at - eye, across),
                         layer > eyeLayer ? -along : along, kind, c});
        return items.back();
      };
      auto add = [&](glm::vec3 at, int order, int kind, Component* c) {
        place(at, cam->paintLayerAt(glm::dot(at, axis)), order, kind, c);
      };
      // A piece of layer `layer`, from `from` to `to` along the axis.
      auto addPiece = [&](glm::vec3 at, int layer, int order, int kind, Component* c, float from, float to) {
        Painted& p = place(at, layer, order, kind, c);
        p.cut = true;
        p.from = from;
        p.to = to;
      };
      // Blended things first: at the same place as a mesh (a trail from
      // inside its ball) they go under it (the stable sort keeps them first).
      forEachActive<SpriteRenderer>(world, [&](SpriteRenderer& s) {
        add(glm::vec3(placement(s.gameObject())[3]), s.paintOrder, 0, &s);
      });
      forEachActive<ParticleSystem>(world, [&](ParticleSystem& p) {
        if (!p.particles().empty()) add(glm::vec3(placement(p.gameObject())[3]), 0, 2, &p);
      });
      forEachActive<TrailRenderer>(world, [&](TrailRenderer& t) {
        if (t.points().size() < 2) return;
        // Placed where its object's mesh is, if it has one: at the very same
        // place it goes under it.
        glm::vec3 at = glm::vec3(placement(t.gameObject())[3]);
        const auto* body = t.gameObject().getComponent<MeshRenderer>();
        if (body && (!body->isActiveAndEnabled() || !body->mesh)) body = nullptr;
        const glm::mat4 model = placement(t.gameObject());
        if (body) at = glm::vec3(model * glm::vec4(gpuMesh(body->mesh).middle, 1.0f));
        if (!layered) {
          add(at, 0, 3, &t);
          return;
        }
        // A trail reaches across layers (a falling ball's): a piece in each,
        // placed at its object moved along the axis into the layer; the part
        // up to the top of its object's mesh goes under the mesh, in the
        // object's layer, the part above it over the mesh.
        float lo = 1e30f, hi = -1e30f;
        for (const TrailRenderer::Point& p : t.points()) {
          lo = std::min(lo, glm::dot(p.position, axis));
          hi = std::max(hi, glm::dot(p.position, axis));
        }
        const float here = glm::dot(at, axis);
        float top = here;
        if (body) {
          const GpuMesh& g = gpuMesh(body->mesh);
          for (int k = 0; k < 8; ++k)
            top = std::max(top, glm::dot(axis, glm::vec3(model * glm::vec4(k & 1 ? g.boundsMax.x : g.boundsMin.x,
                                                                           k & 2 ? g.boundsMax.y : g.boundsMin.y,
                                                                           k & 4 ? g.boundsMax.z : g.boundsMin.z, 1.0f))));
        }
        const int own = cam->paintLayerAt(here);
        for (int i = cam->paintLayerAt(lo); i < own; ++i) {
          const auto [from, to] = cam->paintLayerSpan(i);
          addPiece(at + axis * (to - here), i, 0, 3, &t, from, to);
        }
        addPiece(at, own, 0, 3, &t, cam->paintLayerSpan(own).first, top);
        for (int i = cam->paintLayerAt(top), last = cam->paintLayerAt(hi); i <= last; ++i) {
          const auto [from, to] = cam->paintLayerSpan(i);
          const float bottom = std::max(from, top);
          if (bottom < to) addPiece(at + axis * (std::clamp(here, bottom, to) - here), i, 0, 3, &t, bottom, to);
        }
      });
      forEachActive<MeshRenderer>(world, [&](MeshRenderer& r) {
        if (!r.mesh || !meshes) return;
        const GpuMesh& g = gpuMesh(r.mesh);
        const glm::mat4 model = placement(r.gameObject());
        const auto [centre, radius] = placedSphere(model, g.centre, g.radius);
        if (planes.outside(centre, radius)) return;
        const glm::vec3 middle(model * glm::vec4(g.middle, 1.0f));
        if (!r.paintSliced || !layered) {
          add(middle, r.paintOrder, 1, &r);
          return;
        }
        // One piece per layer the box reaches, each placed on the axis
        // through its middle at its layer's middle and culled on its own.
        float lo = 1e30f, hi = -1e30f, wide = 0.0f;
        for (int k = 0; k < 8; ++k) {
          const glm::vec3 p(model * glm::vec4(k & 1 ? g.boundsMax.x : g.boundsMin.x, k & 2 ? g.boundsMax.y : g.boundsMin.y,
                                              k & 4 ? g.boundsMax.z : g.boundsMin.z, 1.0f));
          const float along = glm::dot(p, axis);
          lo = std::min(lo, along);
          hi = std::max(hi, along);
          wide = std::max(wide, glm::length(p - centre - axis * glm::dot(p - centre, axis)));
        }
        for (int i = cam->paintLayerAt(lo), last = cam->paintLayerAt(hi); i <= last; ++i) {
          const auto [from, to] = cam->paintLayerSpan(i);
          const float half = (to - from) * 0.5f;
          const glm::vec3 mid = centre + axis * (from + half - glm::dot(centre, axis));
          if (!planes.outside(mid, std::sqrt(wide * wide + half * half)))
            addPiece(middle + axis * (from + half - glm::dot(middle, axis)), i, r.paintOrder, 1, &r, from, to);
        }
      });
      std::stable_sort(items.begin(), items.end(), [](const Painted& a, const Painted& b) {
        return std::tie(a.rank, a.layer, a.order, b.across, a.along) < std::tie(b.rank, b.layer, b.order, a.across, b.along);
      });
      list_.state.depthTest = false;
      const glm::vec4 whole[2] = {glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)};
      for (const Painted& item : items) {
        if (item.kind != 1) {
          flushMeshes();
          drawBlended(item.kind, item.component, &item);
          continue;
        }
        auto& r = *static_cast<MeshRenderer*>(item.component);
        batch_.flush();
        const glm::vec4 clip[2] = {glm::vec4(axis, -item.from), glm::vec4(-axis, item.to)};
        drawMesh(r, item.cut ? clip : whole, item.cut, r.material && r.material->color().w < 0.999f);
      }
      flushMeshes();
      batch_.flush();
      continue;
    }

    // Opaque meshes first, writing depth, nearest first (by the point of
    // their box nearest the eye, so a long pole counts as near): what lies
    // behind them fails the depth test before it is shaded.
    std::vector<Transparent> later;
    std::vector<std::pair<float, MeshRenderer*>> opaque;
    list_.state.depthWrite = true;
    forEachActive<MeshRenderer>(world, [&](MeshRenderer& r) {
      if (!r.mesh || !useDepth) return;
      if (r.material && r.material->color().w < 0.999f)
        later.push_back({r.sortingOrder, depthOf(r.gameObject()), 1, &r});
      else opaque.emplace_back(nearestDepth(placement(r.gameObject()), gpuMesh(r.mesh)), &r);
    });
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Opaque: nothing to blend with, and back faces lie behind front ones.
    for (auto& [depth, r] : opaque) drawMesh(*r, nullptr, false, false);
    flushMeshes();
    forEachActive<SpriteRenderer>(world, [&](SpriteRenderer& s) {
      later.push_back({s.sortingOrder, depthOf(s.gameObject()), 0, &s});
    });
    forEachActive<ParticleSystem>(world, [&](ParticleSystem& p) {
      if (!p.particles().empty()) later.push_back({p.sortingOrder, depthOf(p.gameObject()), 2, &p});
    });
    forEachActive<TrailRenderer>(world, [&](TrailRenderer& t) {
      if (t.points().size() >= 2) later.push_back({t.sortingOrder, depthOf(t.gameObject()), 3, &t});
    });
    std::stable_sort(later.begin(), later.end(), [](const Transparent& a, const Transparent& b) {
      if (a.order != b.order) return a.order < b.order;
      return a.distance > b.distance;
    });

    // Then everything that blends, back to front, testing depth without writing it.
    list_.state.depthWrite = false;
    for (const Transparent& t : later) {
      if (t.kind == 1) {
        batch_.flush();
        drawMesh(*static_cast<MeshRenderer*>(t.component), nullptr, false, true);
      } else {
        flushMeshes();
        drawBlended(t.kind, t.component, nullptr);
      }
    }
    flushMeshes();
    batch_.flush();
    list_.state.depthWrite = true;
  }
}

void GlRenderer::drawUi(Engine& engine, DrawTarget target) {
  begin(target);
  list_.state.depthTest = false;
  glm::vec2 screen(target.size);
  batch_.setProjection(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), screen);
  kept_.beginFrame();
  GameObject kept;  // the kept group whose elements are being passed over
  forEachUiElement(engine.world(), screen, [&](const UiElement& e) {
    if (kept.alive() && e.object.isChildOf(kept)) return;
    if (kept_.draw(e, batch_, stats_.uiElements)) {
      kept = e.object;
      ++stats_.keptPictures;
      return;
    }
    kept = {};
    stats_.uiElements += drawUiElement(batch_, font_, e, screen);
  });
  batch_.flush();
  kept_.endFrame();
}

void GlRenderer::drawOverlay(const Overlay& overlay, DrawTarget target) {
  if (overlay.empty()) return;
  begin(target);
  list_.state.depthTest = false;
  glm::vec2 screen(target.size), ref(Screen::kReferenceWidth, Screen::kReferenceHeight);
  float scale = canvasScale(screen, ref);
  glm::vec2 offset = (screen / scale - ref) * 0.5f;
  glm::mat4 toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)) *
                       glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f));
  batch_.setProjection(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), screen);
  for (const OverlayItem& item : overlay) {
    if (item.color.w > 0.0f) {
      Sprite s;
      s.shape = item.shape;
      s.radius = item.radius;
      glm::vec3 cs[4];
      uiCorners(toScreen, item.rect, cs);
      batch_.quad(cs, item.rect.size(), s, item.color);
    }
    if (!item.text.empty())
      drawUiText(batch_, font_, item.text, item.fontSize, item.rect.size(), int(TextAnchor::MiddleCenter), toScreen, item.rect.min,
               item.textColor, false);
  }
  batch_.flush();
}

}  // namespace bg
