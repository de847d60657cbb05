#pragma once
// The tower game's pictures, meshes and sounds, all made in code: the palette,
// the disc sector mesh with its collider triangles, the characters of the shop,
// and the rising notes of the combo.

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/mesh.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/sprite.h"

namespace bg::tower_art {

// Palette.
constexpr Color kBall = rgba255(236, 64, 122);
constexpr Color kCheese = rgba255(255, 202, 40);
constexpr Color kEnemy = rgba255(52, 48, 66);
constexpr Color kPole = rgba255(255, 248, 231);
constexpr Color kDiamond = rgba255(38, 198, 218);
constexpr Color kInk = rgba255(51, 57, 77);
constexpr Color kPanel = rgba255(255, 255, 255, 235);
constexpr Color kAccent = rgba255(66, 165, 245);
constexpr Color kGood = rgba255(102, 187, 106);
inline const std::vector<Color>& backgroundColors() {
  static const std::vector<Color> colors{rgba255(255, 214, 165), rgba255(178, 235, 242), rgba255(225, 190, 231),
                                         rgba255(200, 230, 201), rgba255(255, 205, 210), rgba255(187, 222, 251)};
  return colors;
}

// Disc geometry: a disc is twelve sectors of 30 degrees around the pole. The
// sector's top face lies kTop below the disc's origin, its bottom kBottom below.
constexpr int kSectors = 12;
constexpr float kSectorDegrees = 360.0f / float(kSectors);
constexpr float kInnerRadius = 0.5f;
constexpr float kOuterRadius = 2.1f;
constexpr float kTop = 0.19f;
constexpr float kBottom = 0.39f;
constexpr float kPoleRadius = 0.5f;
// Where the ball bounces: this far from the pole, towards the camera.
constexpr float kBallRadius = 0.25f;
constexpr float kBallDistance = 1.35f;

struct SectorMesh {
  MeshPtr mesh;
  std::shared_ptr<const TriangleMesh> collider;
};
// One sector from 0 to 30 degrees; a part is this mesh turned to its place.
SectorMesh makeSector();

// The characters of the shop (element i: character i) and their colours.
std::vector<Sprite> characterSprites();
std::vector<Color> characterColors();

// Combo notes: n short bell tones, each a step higher, made once per process.
std::vector<AudioClipPtr> comboNotes(int n);

}  // namespace bg::tower_art
