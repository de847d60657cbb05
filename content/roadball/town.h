#pragma once
// The road ball town, described as data and built in code: the ground, the
// roads with their cars, the blocks between the roads with their buildings and
// props of growing size levels, the fence round it, the chasers, their
// wandering target and the cars' route points.

#include <vector>

#include "platform/physics/navigation.h"
#include "platform/scene_graph.h"

namespace bg::town {

// Road centre lines, the same both ways: x roads run at these z, z roads at these x.
inline constexpr float kRoads[] = {-30.0f, -10.0f, 10.0f, 30.0f};
inline constexpr float kRoadWidth = 6.0f;
inline constexpr float kLane = 1.5f;      // a lane's offset from the centre line
inline constexpr float kHalfSize = 44.0f;  // the fence stands here

// One letter per block between the roads, the northern row first, west to east:
//   P  plaza: many small things, where the ball starts (the middle block)
//   G  garden: flowers, benches, bushes and trees
//   M  market: crates, stalls and sheds
//   H  houses: buildings that never go, with small things round them
//   Y  yard: sheds, lamps and kiosks, the biggest things to swallow
inline constexpr const char* kBlocks[] = {
    "HGYMH",
    "GMHPG",
    "YPPPM",
    "GHPMY",
    "HMGYH",
};

// A car on a road: its road, how fast, which way it starts and where along the road.
struct CarSpec {
  int road;       // index into kRoads
  bool vertical;  // a z road
  float speed;
  bool right;     // starts in the +x / +z direction
  float along;
  int level;      // 3: car, 4: van, 5: bus
};
extern const std::vector<CarSpec> kCars;

// The chasers' starting places, in the corners' blocks' streets.
inline constexpr glm::vec3 kChaserStarts[] = {{-30.0f, 0.0f, 30.0f}, {30.0f, 0.0f, 30.0f}, {30.0f, 0.0f, -30.0f}};
inline constexpr float kChaserSpeed = 2.2f;
inline constexpr float kChaserRadius = 0.5f;  // at scale 1

struct Built {
  GameObject root;     // "Town": everything below it
  std::vector<GameObject> chasers;
  GameObject target;   // the chasers' wandering target
  int props = 0;       // swallowable things, cars included
};

Built build(World& w);

// The solids the town's navigation mesh is baked from (the ground, then the
// houses), as build() places them: "Menu" bakes it ahead from these.
std::vector<NavMeshBox> navigationBoxes();

}  // namespace bg::town
