#include "content/tower/tower_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace bg::tower_art {

const Theme& themeAt(int depth) { return kThemes[(std::max(depth, 0) / kDiscsPerTheme) % kThemeCount]; }

namespace {

// Steps along the sector's arcs in the drawn mesh. A software rasteriser pays
// for every triangle in every block it touches, so the arcs take as few steps
// as keep the outline within a pixel: the outer one 7.5 degrees (the disc's
// edge strays 0.6 pixels at 720 x 1280), the inner one a single chord, as
// the pole drawn over each disc covers its hole whole.
constexpr int kOuterSteps = 4;
constexpr int kInnerSteps = 1;

glm::vec3 polar(float radius, float degrees, float y) {
  const float a = glm::radians(degrees);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// The flat face at height y between the two arcs, in triangles as wide as the
// arcs' steps allow: each joins the arc whose next corner lies nearer in angle.
void addFace(Mesh& m, float y, glm::vec3 normal) {
  const auto base = std::uint32_t(m.positions.size());
  for (int k = 0; k <= kInnerSteps; ++k) m.positions.push_back(polar(kInnerRadius, kSectorDegrees * float(k) / kInnerSteps, y));
  for (int k = 0; k <= kOuterSteps; ++k) m.positions.push_back(polar(kOuterRadius, kSectorDegrees * float(k) / kOuterSteps, y));
  m.normals.resize(m.positions.size(), normal);
  auto inner = [&](int k) { return base + std::uint32_t(k); };
  auto outer = [&](int k) { return base + std::uint32_t(kInnerSteps + 1 + k); };
  int i = 0, o = 0;
  while (i < kInnerSteps || o < kOuterSteps) {
    const bool alongOuter =
        o < kOuterSteps && (i == kInnerSteps || (float(o) + 0.5f) / kOuterSteps < (float(i) + 0.5f) / kInnerSteps);
    if (alongOuter) {
      m.indices.insert(m.indices.end(), {inner(i), outer(o), outer(o + 1)});
      ++o;
    } else {
      m.indices.insert(m.indices.end(), {inner(i), outer(o), inner(i + 1)});
      ++i;
    }
  }
}

// A round wall of the sector, each corner with the radial normal of its angle
// (`outwards` -1 for the wall that faces the pole).
void addRim(Mesh& m, float radius, int steps, float outwards) {
  for (int k = 0; k < steps; ++k) {
    const float d0 = kSectorDegrees * float(k) / float(steps), d1 = kSectorDegrees * float(k + 1) / float(steps);
    const glm::vec3 n0 = polar(outwards, d0, 0.0f), n1 = polar(outwards, d1, 0.0f);
    appendQuad(m, {polar(radius, d0, -kBottom), polar(radius, d0, -kTop), polar(radius, d1, -kTop), polar(radius, d1, -kBottom)},
            {n0, n0, n1, n1});
  }
}

// What a part draws: the sector from 0 to kSectorDegrees, its top kTop below
// the origin, in the fewest triangles that look the same.
MeshPtr sectorLook() {
  auto m = std::make_shared<Mesh>();
  addFace(*m, -kTop, {0.0f, 1.0f, 0.0f});
  addFace(*m, -kBottom, {0.0f, -1.0f, 0.0f});
  addRim(*m, kOuterRadius, kOuterSteps, 1.0f);
  addRim(*m, kInnerRadius, kInnerSteps, -1.0f);
  for (const float d : {0.0f, kSectorDegrees}) {
    const glm::vec3 n = polar(1.0f, d == 0.0f ? -90.0f : d + 90.0f, 0.0f);
    appendQuad(*m, {polar(kInnerRadius, d, -kBottom), polar(kInnerRadius, d, -kTop), polar(kOuterRadius, d, -kTop),
                 polar(kOuterRadius, d, -kBottom)},
            {n, n, n, n});
  }
  m->indices = outwardWinding(*m);
  return m;
}

}  // namespace

SectorMesh makeSector() {
  // The collider keeps the fine shape the game has always bounced on.
  MeshPtr base = makeDisc(kInnerRadius, kOuterRadius, kBottom - kTop, {{kSectorDegrees, 360.0f}}, 72);
  auto triangles = std::make_shared<TriangleMesh>();
  const float centre = -(kTop + kBottom) * 0.5f;
  for (glm::vec3 p : base->positions) triangles->vertices.push_back(p + glm::vec3(0.0f, centre, 0.0f));
  triangles->indices = base->indices;
  return {sectorLook(), triangles};
}

MeshPtr makePoleSide(int sides, bool top) {
  auto m = std::make_shared<Mesh>();
  for (int k = 0; k < sides; ++k) {
    const float d0 = 360.0f * float(k) / float(sides), d1 = 360.0f * float(k + 1) / float(sides);
    const glm::vec3 n0 = polar(1.0f, d0, 0.0f), n1 = polar(1.0f, d1, 0.0f);
    appendQuad(*m, {polar(kPoleRadius, d0, -0.5f), polar(kPoleRadius, d0, 0.5f), polar(kPoleRadius, d1, 0.5f),
                    polar(kPoleRadius, d1, -0.5f)},
               {n0, n0, n1, n1});
  }
  if (top) {
    const auto centre = std::uint32_t(m->positions.size());
    m->positions.push_back({0.0f, 0.5f, 0.0f});
    for (int k = 0; k < sides; ++k) m->positions.push_back(polar(kPoleRadius, 360.0f * float(k) / float(sides), 0.5f));
    m->normals.resize(m->positions.size(), {0.0f, 1.0f, 0.0f});
    for (int k = 0; k < sides; ++k)
      m->indices.insert(m->indices.end(), {centre, centre + 1 + std::uint32_t(k), centre + 1 + std::uint32_t((k + 1) % sides)});
  }
  m->indices = outwardWinding(*m);
  return m;
}

std::vector<Sprite> characterSprites() {
  const Shape shapes[] = {Shape::Circle, Shape::Star, Shape::Heart, Shape::Diamond, Shape::Coin, Shape::Acorn};
  const char* names[] = {"Dot", "Star", "Heart", "Gem", "Coin", "Acorn"};
  std::vector<Sprite> out;
  for (int i = 0; i < 6; ++i) out.push_back(makeSprite(names[i], shapes[i], {0.3f, 0.3f}));
  return out;
}

std::vector<Color> characterColors() {
  return {rgba255(236, 64, 122), rgba255(255, 213, 79), rgba255(255, 82, 82),
          rgba255(38, 198, 218),  rgba255(255, 179, 0),  rgba255(161, 136, 127)};
}

namespace {

AudioClipPtr comboNote(int i) {
  // A major scale from C6, a soft bell: two partials under a quick decay.
  const float semitones[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
  auto clip = std::make_shared<AudioClip>();
  clip->name = "combo" + std::to_string(i + 1);
  const float f = 1046.5f * std::pow(2.0f, semitones[i % 10] / 12.0f);
  const int count = AudioClip::kRate / 4;
  clip->samples.resize(std::size_t(count));
  for (int s = 0; s < count; ++s) {
    const float t = float(s) / float(AudioClip::kRate);
    const float envelope = std::exp(-t * 14.0f) * std::min(1.0f, t * 400.0f);
    const float tone = std::sin(6.2831853f * f * t) + 0.35f * std::sin(6.2831853f * 2.0f * f * t);
    clip->samples[std::size_t(s)] = 0.32f * envelope * tone;
  }
  return clip;
}

}  // namespace

std::vector<AudioClipPtr> comboNotes(int n) {
  // Made once for the process: every build of the scene shares the same clips.
  static std::vector<AudioClipPtr> made;
  while (int(made.size()) < n) made.push_back(comboNote(int(made.size())));
  return {made.begin(), made.begin() + std::max(n, 0)};
}

}  // namespace bg::tower_art
