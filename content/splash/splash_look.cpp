#include "content/splash/splash_look.h"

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

// The drum's extent along the pad's own z (world height / 1.5), pad origin at y = -1.
constexpr float kTopZ = (kPadTopY + 1.0f) / kPadScaleZ;
constexpr float kBottomZ = (kFloorY + 1.0f) / kPadScaleZ;

}  // namespace

MeshPtr padMesh() {
  static const MeshPtr mesh = upright(makeCylinder(kPadRadius, kTopZ - kBottomZ, 48), (kTopZ + kBottomZ) * 0.5f);
  return mesh;
}

MeshPtr padCapMesh() {
  constexpr float kCap = 0.05f;
  static const MeshPtr mesh = upright(makeCylinder(kPadRadius * 1.02f, kCap, 48), kTopZ - kCap * 0.5f + 0.004f);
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
