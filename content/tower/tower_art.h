#pragma once
// The tower game's pictures, meshes and sounds, all made in code: the palette,
// the disc sector mesh with its collider triangles, the characters of the shop,
// and the rising notes of the combo.

#include <iterator>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/mesh.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/sprite.h"

namespace bg::tower_art {

// Palette. The safe parts change colour every few discs down the tower (a
// band of discs in one colour, as the levels of a finished game). Each colour
// is given as its rims show it; the light makes the tops about a third
// brighter, so no channel is above 192 and no top is burnt to a flat yellow.
// None is the blue of a perfect landing, the ball's pink or the diamonds'
// cyan. The deadly parts are always the same near-black, glossy, so they read
// apart from every safe colour at a glance.
constexpr Color kBall = rgba255(236, 64, 122);
constexpr Color kEnemy = rgba255(38, 36, 52);
constexpr Color kDiamond = rgba255(38, 198, 218);
constexpr Color kInk = rgba255(51, 57, 77);
constexpr Color kAccent = rgba255(66, 165, 245);
constexpr Color kGood = rgba255(102, 187, 106);
constexpr Color kGold = rgba255(255, 179, 0);

struct Theme {
  Color disc;  // the safe parts
  Color pole;  // the core, a pale tint of the disc
};
inline constexpr Theme kThemes[] = {
    {rgba255(190, 112, 30), rgba255(255, 244, 228)},   // tangerine
    {rgba255(60, 160, 100), rgba255(236, 250, 240)},   // mint
    {rgba255(130, 95, 185), rgba255(244, 237, 253)},   // violet
    {rgba255(190, 150, 28), rgba255(255, 250, 228)},   // sunflower
    {rgba255(118, 162, 40), rgba255(244, 250, 230)},   // lime
};
inline constexpr int kThemeCount = int(std::size(kThemes));
// Discs of one colour before the next colour begins.
inline constexpr int kDiscsPerTheme = 8;
// The theme of the disc `depth` places below the top one (0): the first
// colour at the top of every tower, the next one every kDiscsPerTheme discs.
const Theme& themeAt(int depth);

// The sky: soft light colours the background blends between, each pleasant
// behind every disc colour.
inline const std::vector<Color>& backgroundColors() {
  static const std::vector<Color> colors{rgba255(255, 226, 196), rgba255(200, 236, 246), rgba255(226, 214, 245),
                                         rgba255(214, 240, 222), rgba255(255, 214, 222), rgba255(206, 224, 252)};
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
  MeshPtr mesh;                                  // drawn: few triangles, corners lit
  std::shared_ptr<const TriangleMesh> collider;  // bounced on: the arcs in 5 degree steps
};
// One sector from 0 to 30 degrees; a part is this mesh turned to its place.
SectorMesh makeSector();

// The side of the pole, one unit high and centred on its origin, in `sides`
// flat faces lit at their corners by the radial normal; with its top cap when
// `top` (no bottom cap: the pole stands in the discs' holes).
MeshPtr makePoleSide(int sides, bool top);

// The characters of the shop (element i: character i) and their colours.
std::vector<Sprite> characterSprites();
std::vector<Color> characterColors();

// Combo notes: n short bell tones, each a step higher, made once per process.
std::vector<AudioClipPtr> comboNotes(int n);

}  // namespace bg::tower_art
