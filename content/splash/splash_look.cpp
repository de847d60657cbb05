#include "content/splash/splash_look.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace bg::splash_look {

namespace {

// A y-axis mesh turned so that its axis is +z, then moved along z.
MeshPtr upright(const MeshPtr& m, float zShift) {
  auto out = std::make_shared<Mesh>(*m);
  for (glm::vec3& p : out->positions) p = {p.x, -p.z, p.y + zShift};
  for (glm::vec3& n : out->normals) n = {n.x, -n.z, n.y};
  return out;
}

// The mesh without its flat ends: a cylinder's side alone.
MeshPtr sideOnly(const MeshPtr& m) {
  auto out = std::make_shared<Mesh>();
  for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    if (std::abs(m->normals[m->indices[t]].y) > 0.5f) continue;
    for (std::size_t k = 0; k < 3; ++k) {
      out->indices.push_back(std::uint32_t(out->positions.size()));
      out->positions.push_back(m->positions[m->indices[t + k]]);
      out->normals.push_back(m->normals[m->indices[t + k]]);
    }
  }
  return out;
}

// A world height as a height along the pad's own z (pad origin at y = -1, scale 1.5 along z).
constexpr float padZ(float worldY) { return (worldY + 1.0f) / kPadScaleZ; }
constexpr float kTopZ = padZ(kPadTopY);
constexpr float kBottomZ = padZ(kFloorY);

}  // namespace

MeshPtr padMesh() {
  static const MeshPtr mesh = upright(makeCylinder(kPadRadius, kTopZ - kBottomZ, 48), (kTopZ + kBottomZ) * 0.5f);
  return mesh;
}

MeshPtr padBodyMesh() {
  constexpr float kBottom = padZ(kFloorY + 0.002f), kTop = padZ(kCapBottomY - 0.0006f);
  static const MeshPtr mesh =
      upright(sideOnly(makeCylinder(kPadRadius, kTop - kBottom, 48)), (kTop + kBottom) * 0.5f);
  return mesh;
}

MeshPtr padCapMesh() {
  constexpr float kBottom = padZ(kCapBottomY), kTop = padZ(kCapTopY);
  static const MeshPtr mesh = upright(makeCylinder(kPadRadius * 1.02f, kTop - kBottom, 48), (kTop + kBottom) * 0.5f);
  return mesh;
}

MeshPtr coinMesh() {
  static const MeshPtr mesh = upright(makeCylinder(0.26f, 0.07f, 32), 0.0f);
  return mesh;
}

std::shared_ptr<const AnimatorController> padMachine() {
  static const std::shared_ptr<const AnimatorController> machine = [] {
    auto m = std::make_shared<AnimatorController>();
    // The model drops in from above and settles with a small bounce.
    auto down = makeClip("splashDown", 0.35f, false,
                     {makeTrack("Model", AnimProperty::PositionZ,
                            {{0.0f, 2.2f}, {0.22f, 0.0f}, {0.29f, 0.08f}, {0.35f, 0.0f}})});
    // Pressed by the landing, back up, then sinking away before the pad goes.
    auto hit = makeClip("splash", 1.0f, false,
                    {makeTrack("Model", AnimProperty::PositionZ,
                           {{0.0f, 0.0f}, {0.08f, -0.09f}, {0.22f, 0.0f}, {0.6f, 0.0f}, {1.0f, -0.45f}}),
                     makeTrack("Model", AnimProperty::ScaleX, {{0.0f, 1.0f}, {0.08f, 1.08f}, {0.22f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.6f}}),
                     makeTrack("Model", AnimProperty::ScaleY, {{0.0f, 1.0f}, {0.08f, 1.08f}, {0.22f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.6f}})});
    m->states = {{"Idle", nullptr, 1.0f}, {"splashDown", down, 1.0f}, {"splash", hit, 1.0f}};
    return m;
  }();
  return machine;
}

std::shared_ptr<const AnimatorController> coinMachine() {
  static const std::shared_ptr<const AnimatorController> machine = [] {
    auto m = std::make_shared<AnimatorController>();
    auto spin = makeClip("Spin", 1.6f, true, {makeTrack("Face", AnimProperty::RotationY, {{0.0f, 0.0f}, {1.6f, 360.0f}})});
    m->states = {{"Spin", spin, 1.0f}};
    return m;
  }();
  return machine;
}

}  // namespace bg::splash_look
