#include "content/tower/tower_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bg::tower_art {

const Theme& themeAt(int depth) { return kThemes[(std::max(depth, 0) / kDiscsPerTheme) % kThemeCount]; }

SectorMesh makeSector() {
  MeshPtr base = makeDisc(kInnerRadius, kOuterRadius, kBottom - kTop, {{kSectorDegrees, 360.0f}}, 72);
  auto shifted = std::make_shared<Mesh>(*base);
  const float centre = -(kTop + kBottom) * 0.5f;
  for (glm::vec3& p : shifted->positions) p.y += centre;
  auto triangles = std::make_shared<TriangleMesh>();
  triangles->vertices = shifted->positions;
  triangles->indices = shifted->indices;
  return {shifted, triangles};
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
