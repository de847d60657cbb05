#include "content/roadball/town.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/roadball/roadball_look.h"
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/physics/navigation.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/world.h"
#include "roadball/car_movement.h"
#include "roadball/enemy_character.h"
#include "roadball/track_object.h"
#include "roadball/waypoints.h"

namespace bg::town {

const std::vector<CarSpec> kCars = {
    {0, false, 4.0f, true, -20.0f, 3}, {0, false, 3.2f, false, 15.0f, 4},
    {1, false, 3.6f, false, 0.0f, 3},  {1, false, 2.8f, true, 30.0f, 5},
    {2, false, 4.2f, true, 5.0f, 3},   {2, false, 3.0f, false, -30.0f, 4},
    {3, false, 3.4f, false, 20.0f, 3}, {3, false, 2.6f, true, -10.0f, 5},
    {0, true, 3.8f, true, 10.0f, 3},   {0, true, 3.0f, false, -25.0f, 4},
    {1, true, 4.4f, false, 25.0f, 3},  {1, true, 2.7f, true, -5.0f, 5},
    {2, true, 3.5f, true, -15.0f, 3},  {2, true, 3.1f, false, 35.0f, 4},
    {3, true, 4.0f, false, 0.0f, 3},   {3, true, 2.9f, true, 20.0f, 5},
};

namespace {

namespace look = roadball_look;

enum class Form { Box, Cylinder, Sphere };

// A kind of thing to swallow: its name (which carries its size level), form,
// size in metres and colour.
struct PropKind {
  const char* name;
  Form form;
  glm::vec3 size;
  Color color;
};

constexpr PropKind kCone{"Cone_Level1", Form::Cylinder, {0.22f, 0.32f, 0.22f}, rgba255(255, 120, 30)};
constexpr PropKind kCan{"Can_Level1", Form::Cylinder, {0.16f, 0.24f, 0.16f}, rgba255(220, 50, 50)};
constexpr PropKind kParcel{"Parcel_Level1", Form::Box, {0.3f, 0.22f, 0.26f}, rgba255(205, 160, 105)};
constexpr PropKind kFlower{"Flower_Level1", Form::Sphere, {0.26f, 0.26f, 0.26f}, rgba255(240, 110, 170)};
constexpr PropKind kBench{"Bench_Level2", Form::Box, {1.0f, 0.45f, 0.4f}, rgba255(150, 100, 60)};
constexpr PropKind kHydrant{"Hydrant_Level2", Form::Cylinder, {0.32f, 0.6f, 0.32f}, rgba255(230, 40, 40)};
constexpr PropKind kCrate{"Crate_Level2", Form::Box, {0.6f, 0.6f, 0.6f}, rgba255(180, 130, 70)};
constexpr PropKind kBush{"Bush_Level3", Form::Sphere, {1.1f, 0.9f, 1.1f}, rgba255(60, 140, 60)};
constexpr PropKind kStall{"Stall_Level3", Form::Box, {1.4f, 1.1f, 0.9f}, rgba255(90, 160, 220)};
constexpr PropKind kTree{"Tree_Level4", Form::Cylinder, {1.2f, 2.6f, 1.2f}, rgba255(40, 120, 50)};
constexpr PropKind kLamp{"Lamp_Level4", Form::Cylinder, {0.3f, 3.0f, 0.3f}, rgba255(90, 95, 110)};
constexpr PropKind kShed{"Shed_Level5", Form::Box, {2.6f, 2.2f, 2.4f}, rgba255(200, 80, 60)};
constexpr PropKind kKiosk{"Kiosk_Level5", Form::Box, {2.2f, 2.6f, 2.2f}, rgba255(250, 200, 70)};

// What a block holds: things in rings round its middle, and buildings.
struct BlockPlan {
  char letter;
  std::vector<const PropKind*> props;  // dealt out over the block's spots in turn
  int spots;                           // how many things
  int buildings;                       // 0, or 2 to 4 along the block's middle
};

const BlockPlan kPlans[] = {
    {'P', {&kCone, &kCan, &kParcel, &kFlower, &kCone, &kCan, &kParcel, &kBench, &kHydrant}, 46, 0},
    {'G', {&kFlower, &kBench, &kBush, &kFlower, &kTree, &kCan, &kBush, &kHydrant}, 24, 0},
    {'M', {&kParcel, &kCrate, &kStall, &kCan, &kCrate, &kShed, &kParcel, &kStall}, 24, 0},
    {'H', {&kCan, &kCone, &kHydrant, &kParcel, &kBench, &kFlower}, 14, 4},
    {'Y', {&kShed, &kLamp, &kKiosk, &kCrate, &kLamp, &kParcel, &kShed, &kCone}, 18, 0},
};

const BlockPlan* planFor(char letter) {
  for (const BlockPlan& p : kPlans)
    if (p.letter == letter) return &p;
  return nullptr;
}

// A small fixed sequence, so the town is the same in every run whatever the seed.
struct Scatter {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  }
};

struct Meshes {
  MeshPtr box = makeBox(glm::vec3(1.0f));
  MeshPtr cylinder = makeCylinder(0.5f, 1.0f, 16);
  MeshPtr sphere = makeSphere(0.5f, 16, 10);
};

MeshPtr meshOf(const Meshes& m, Form f) {
  switch (f) {
    case Form::Box: return m.box;
    case Form::Cylinder: return m.cylinder;
    case Form::Sphere: return m.sphere;
  }
  return m.box;
}

GameObject solid(World& w, GameObject parent, const std::string& name, const MeshPtr& mesh, glm::vec3 at,
                 glm::vec3 size, const MaterialPtr& material) {
  GameObject o = w.create(name, parent);
  o.setLocalPosition(at);
  o.setLocalScale(size);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = mesh;
  r.material = material;
  return o;
}

// A swallowable thing: its own kinematic body (it stands until it is
// swallowed) and a box collider.
GameObject prop(World& w, GameObject parent, const Meshes& m, const PropKind& kind, glm::vec3 at, float yaw,
                const MaterialPtr& material) {
  GameObject o = solid(w, parent, kind.name, meshOf(m, kind.form), at + glm::vec3(0.0f, kind.size.y * 0.5f, 0.0f),
                       kind.size, material);
  o.setLocalEulerAngles({0.0f, yaw, 0.0f});
  o.addComponent<Rigidbody>().setKinematic(true);
  o.addComponent<BoxCollider>();
  return o;
}

// The middle of block (row, column): rows from the north, columns from the west.
glm::vec2 blockCentre(int row, int column, glm::vec2& half) {
  auto span = [](int i, float& lo, float& hi) {
    const float edge = kRoadWidth * 0.5f + 0.8f;
    lo = i == 0 ? -kHalfSize + 1.0f : kRoads[i - 1] + edge;
    hi = i == 4 ? kHalfSize - 1.0f : kRoads[i] - edge;
  };
  float x0, x1, z0, z1;
  span(column, x0, x1);
  span(4 - row, z0, z1);
  half = {(x1 - x0) * 0.5f, (z1 - z0) * 0.5f};
  return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f};
}

struct Materials {
  std::vector<std::pair<const PropKind*, MaterialPtr>> props;
  MaterialPtr building[4] = {makeMaterial(rgba255(236, 222, 200)), makeMaterial(rgba255(200, 214, 230)),
                             makeMaterial(rgba255(240, 200, 180)), makeMaterial(rgba255(210, 230, 200))};
  MaterialPtr roof = makeMaterial(rgba255(150, 80, 70));
  const MaterialPtr& of(const PropKind* k) {
    for (auto& [kind, m] : props)
      if (kind == k) return m;
    props.emplace_back(k, makeMaterial(k->color));
    return props.back().second;
  }
};

// A block's buildings: a row through its middle, their heights the first
// numbers of the block's scatter.
struct House {
  glm::vec3 at, size;  // in the world
};

std::vector<House> housesOf(const BlockPlan& plan, glm::vec2 c, glm::vec2 half, Scatter& scatter) {
  std::vector<House> houses;
  for (int b = 0; b < plan.buildings; ++b) {
    const float width = 2.0f * half.x / float(plan.buildings);
    const float x = -half.x + width * (float(b) + 0.5f);
    const float height = 3.0f + 2.5f * scatter.next();
    houses.push_back({{c.x + x, height * 0.5f, c.y}, {width - 1.2f, height, half.y * 0.9f}});
  }
  return houses;
}

Scatter scatterOf(int row, int column) { return {std::uint32_t(row * 31 + column * 7 + 1)}; }

// For a camera without depth: the flat layers first, lowest top first, as
// depth stacks them at the crossings (the ground, the x roads' asphalt, the z
// roads', the x centre lines, the z ones); all that stands on them after.
constexpr int kGroundPaint = -5;

constexpr glm::vec3 kGroundAt{0.0f, -0.5f, 0.0f};
constexpr glm::vec3 kGroundSize{2.0f * kHalfSize + 4.0f, 1.0f, 2.0f * kHalfSize + 4.0f};
// How far out the sky round the town reaches: past all that the camera of
// the biggest ball sees (it never looks above the horizon).
constexpr float kSkyReach = 900.0f;

// A flat square ring on y = 0 facing up, between the squares of half size
// `inner` and `outer` round the origin.
MeshPtr flatRing(float inner, float outer) {
  auto ring = std::make_shared<Mesh>();
  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (float half : {inner, outer})
    for (glm::vec2 c : corners) {
      ring->positions.push_back({c.x * half, 0.0f, c.y * half});
      ring->normals.push_back({0.0f, 1.0f, 0.0f});
    }
  for (std::uint32_t i = 0; i < 4; ++i) {
    const std::uint32_t j = (i + 1) % 4;
    ring->indices.insert(ring->indices.end(), {i, 4 + j, 4 + i, i, j, 4 + j});
  }
  return ring;
}

// Upright boxes, each at its centre with its size, as one mesh.
struct Slab {
  glm::vec3 centre, size;
};
MeshPtr boxesAt(const std::vector<Slab>& slabs) {
  auto boxes = std::make_shared<Mesh>();
  for (const Slab& s : slabs) {
    const MeshPtr box = makeBox(s.size);
    const std::uint32_t first = std::uint32_t(boxes->positions.size());
    for (glm::vec3 p : box->positions) boxes->positions.push_back(s.centre + p);
    boxes->normals.insert(boxes->normals.end(), box->normals.begin(), box->normals.end());
    for (std::uint32_t i : box->indices) boxes->indices.push_back(first + i);
  }
  return boxes;
}

// The four sides of a square slab from y = -height to 0 (no top, no bottom),
// each facing outwards.
MeshPtr squareSides(float half, float height) {
  auto sides = std::make_shared<Mesh>();
  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (std::uint32_t i = 0; i < 4; ++i) {
    const glm::vec2 a = corners[i] * half, b = corners[(i + 1) % 4] * half;
    const glm::vec2 out = glm::normalize(corners[i] + corners[(i + 1) % 4]);
    appendQuad(*sides, {a.x, 0.0f, a.y}, {b.x, 0.0f, b.y}, {b.x, -height, b.y}, {a.x, -height, a.y}, {out.x, 0.0f, out.y});
  }
  return sides;
}

int buildBlock(World& w, GameObject blocks, GameObject buildings, const Meshes& m, Materials& mats, int row,
               int column) {
  const BlockPlan* plan = planFor(kBlocks[row][column]);
  if (!plan) return 0;
  glm::vec2 half;
  const glm::vec2 c = blockCentre(row, column, half);
  GameObject block = w.create(fmt::format("Block{}{}", row, column), blocks);
  block.setLocalPosition({c.x, 0.0f, c.y});
  Scatter scatter = scatterOf(row, column);
  const bool start = row == 2 && column == 2;
  // Buildings stand in a row through the middle; the things go round them.
  int b = 0;
  for (const House& h : housesOf(*plan, c, half, scatter)) {
    GameObject house = solid(w, buildings, fmt::format("House{}{}{}", row, column, b), m.box, h.at, h.size,
                             mats.building[(row + column + b) % 4]);
    house.addComponent<BoxCollider>();
    solid(w, house, "Roof", m.box, {0.0f, 0.5f + 0.04f, 0.0f}, {1.02f, 0.08f, 1.02f}, mats.roof);
    ++b;
  }
  int count = 0;
  for (int i = 0; i < plan->spots; ++i) {
    const PropKind* kind = plan->props[std::size_t(i) % plan->props.size()];
    glm::vec2 at;
    if (plan->buildings > 0) {
      // Along the block's north and south edges, in front of the houses.
      const float side = i % 2 == 0 ? 1.0f : -1.0f;
      at = {(scatter.next() * 2.0f - 1.0f) * (half.x - 0.6f), side * (half.y - 0.5f)};
    } else {
      // Rings round the middle, the smaller things nearer it; the start's
      // middle stays free for the ball.
      const float ring = 0.25f + 0.7f * (float(i) + scatter.next()) / float(plan->spots);
      const float angle = float(i) * 2.39996f;  // the golden angle spreads them evenly
      at = {std::cos(angle) * ring * half.x, std::sin(angle) * ring * half.y};
      if (start && glm::length(at) < 1.5f) at *= 1.5f / std::max(glm::length(at), 0.1f);
    }
    prop(w, block, m, *kind, {at.x, 0.0f, at.y}, scatter.next() * 360.0f, mats.of(kind));
    ++count;
  }
  return count;
}

void buildRoads(World& w, GameObject town, const Meshes& m, Built& built) {
  const MaterialPtr asphalt = makeMaterial(look::kAsphalt);
  const MaterialPtr mark = makeMaterial(look::kLaneMark);
  const MaterialPtr carColors[] = {makeMaterial(rgba255(70, 130, 230)), makeMaterial(rgba255(240, 240, 240)),
                                   makeMaterial(rgba255(230, 180, 40))};
  const MaterialPtr glass = makeMaterial(rgba255(60, 80, 110));
  const MaterialPtr wheel = makeMaterial(rgba255(30, 30, 34));
  std::vector<GameObject> roads;
  for (int axis = 0; axis < 2; ++axis) {
    const bool vertical = axis == 1;
    // The four roads' asphalt one mesh, their centre lines another: each
    // mesh drawn costs software GL its own setup, and these lie flat
    // under all the rest, so one draw each way paints them as four did.
    std::vector<Slab> asphaltSlabs, lineSlabs;
    for (float line : kRoads) {
      GameObject road = w.create(fmt::format("Road{}{}", vertical ? "Z" : "X", int(line)), town);
      const glm::vec3 at = vertical ? glm::vec3(line, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, line);
      road.setPosition(at);
      const glm::vec3 length = vertical ? glm::vec3(kRoadWidth, 0.02f, 2.0f * kHalfSize)
                                        : glm::vec3(2.0f * kHalfSize, 0.02f, kRoadWidth);
      asphaltSlabs.push_back({at + glm::vec3(0.0f, 0.01f + 0.002f * float(axis), 0.0f), length});
      const glm::vec3 line3 = vertical ? glm::vec3(0.12f, 0.02f, 2.0f * kHalfSize) : glm::vec3(2.0f * kHalfSize, 0.02f, 0.12f);
      lineSlabs.push_back({at + glm::vec3(0.0f, 0.02f + 0.002f * float(axis), 0.0f), line3});
      roads.push_back(road);
    }
    const char* way = vertical ? "Z" : "X";
    solid(w, town, fmt::format("Asphalt{}", way), boxesAt(asphaltSlabs), glm::vec3(0.0f), glm::vec3(1.0f), asphalt)
        .getComponent<MeshRenderer>()->paintOrder = kGroundPaint + 1 + axis;
    solid(w, town, fmt::format("CentreLines{}", way), boxesAt(lineSlabs), glm::vec3(0.0f), glm::vec3(1.0f), mark)
        .getComponent<MeshRenderer>()->paintOrder = kGroundPaint + 3 + axis;
  }
  int n = 0;
  for (const CarSpec& plan : kCars) {
    GameObject road = roads[std::size_t((plan.vertical ? 4 : 0) + plan.road)];
    const char* kinds[] = {"Car", "Van", "Bus"};
    const glm::vec3 sizes[] = {{0.9f, 0.7f, 1.7f}, {1.1f, 1.1f, 2.2f}, {1.3f, 1.5f, 3.4f}};
    const int k = std::clamp(plan.level - 3, 0, 2);
    GameObject car = w.create(fmt::format("{}{}_Level{}", kinds[k], n, plan.level), road);
    const glm::vec3 along = plan.vertical ? glm::vec3(0.0f, 0.0f, plan.along) : glm::vec3(plan.along, 0.0f, 0.0f);
    car.setLocalPosition(along + glm::vec3(0.0f, CarMovement::kHeight, 0.0f));
    // The body and its collider sit on the car's root; the look is its children.
    auto& body = car.addComponent<Rigidbody>();
    body.setKinematic(true);
    auto& box = car.addComponent<BoxCollider>();
    box.setSize(sizes[k]);
    box.setCenter({0.0f, sizes[k].y * 0.5f, 0.0f});
    solid(w, car, "Body", m.box, {0.0f, sizes[k].y * 0.35f + 0.1f, 0.0f},
          {sizes[k].x, sizes[k].y * 0.55f, sizes[k].z}, carColors[std::size_t(n) % 3]);
    solid(w, car, "Cabin", m.box, {0.0f, sizes[k].y * 0.78f + 0.1f, -sizes[k].z * 0.05f},
          {sizes[k].x * 0.86f, sizes[k].y * 0.36f, sizes[k].z * 0.6f}, glass);
    for (int wI = 0; wI < 4; ++wI) {
      GameObject wheelO = solid(w, car, "Wheel", m.cylinder,
                                {(wI % 2 ? 0.5f : -0.5f) * sizes[k].x, 0.16f, (wI / 2 ? 0.32f : -0.32f) * sizes[k].z},
                                {0.32f, 0.14f, 0.32f}, wheel);
      wheelO.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
    auto& drive = car.addComponent<CarMovement>();
    drive.veclocity = plan.speed;
    drive.vertical = plan.vertical;
    drive.dir = plan.right ? CarMovement::Direction::Right : CarMovement::Direction::Left;
    drive.Rodeside = kLane;
    ++n;
  }
  built.props += n;
}

void buildChasers(World& w, GameObject town, const Meshes& m, Built& built) {
  built.target = w.create("ChaseTarget", town);
  built.target.addComponent<TrackObject>();
  const MaterialPtr skin = makeMaterial(look::kChaser);
  const MaterialPtr spike = makeMaterial(look::kChaserSpike);
  int n = 0;
  for (glm::vec3 start : kChaserStarts) {
    GameObject chaser = w.create(fmt::format("Enemy{}", ++n), town);
    chaser.setPosition(start);
    auto& agent = chaser.addComponent<NavMeshAgent>();
    agent.speed = kChaserSpeed;
    agent.radius = kChaserRadius;
    // The chaser's origin is its foot, so it stands on the ground at every size.
    agent.baseOffset = 0.0f;
    agent.updateRotation = true;
    chaser.addComponent<Rigidbody>().setKinematic(true);
    auto& sphere = chaser.addComponent<SphereCollider>();
    sphere.setRadius(kChaserRadius);
    sphere.setCenter({0.0f, kChaserRadius, 0.0f});
    GameObject look = solid(w, chaser, "Body", m.sphere, {0.0f, kChaserRadius, 0.0f}, glm::vec3(2.0f * kChaserRadius), skin);
    for (int s = 0; s < 6; ++s) {
      const glm::vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
      solid(w, look, "Spike", m.box, dirs[s] * 0.5f, glm::vec3(0.28f), spike);
    }
    auto& enemy = chaser.addComponent<EnemyCharacter>();
    enemy.Trackobject = built.target;
    built.chasers.push_back(chaser);
  }
}

}  // namespace

Built build(World& w) {
  const Meshes m;
  Materials mats;
  Built built;
  built.root = w.create("Town");

  // The ground's top is not drawn: it is the camera's clear colour
  // (look::kGround). What shows beyond its edges is drawn instead: the sky
  // all round, and the ground's sides where the camera looks back at them.
  GameObject ground = w.create("Ground", built.root);
  ground.setLocalPosition(kGroundAt);
  ground.setLocalScale(kGroundSize);
  ground.addComponent<BoxCollider>().setFriction(0.8f);
  ground.addComponent<NavMeshSurface>().walkable = true;
  const float edge = kGroundSize.x * 0.5f;
  auto& beyond = w.create("Beyond", built.root).addComponent<MeshRenderer>();
  beyond.mesh = flatRing(edge, kSkyReach);
  beyond.material = makeMaterial(look::kSky);
  beyond.material->lit = false;
  beyond.paintOrder = kGroundPaint - 1;
  auto& sides = w.create("GroundSides", built.root).addComponent<MeshRenderer>();
  sides.mesh = squareSides(edge, kGroundSize.y);
  sides.material = makeMaterial(look::kGrass);
  sides.paintOrder = kGroundPaint;

  // The fence keeps the ball in the town: its collider reaches far above the
  // low fence that shows, so even a grown ball cannot roll over it.
  const MaterialPtr fence = makeMaterial(look::kFence);
  constexpr float kWallHeight = 60.0f;
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float at = (side % 2 == 0 ? 1.0f : -1.0f) * (kHalfSize + 0.5f);
    GameObject wall = solid(w, built.root, "Fence", m.box,
                            alongX ? glm::vec3(0.0f, 0.6f, at) : glm::vec3(at, 0.6f, 0.0f),
                            alongX ? glm::vec3(2.0f * kHalfSize + 2.0f, 1.2f, 1.0f)
                                   : glm::vec3(1.0f, 1.2f, 2.0f * kHalfSize + 2.0f),
                            fence);
    auto& keep = wall.addComponent<BoxCollider>();
    keep.setSize({1.0f, kWallHeight / 1.2f, 1.0f});
    keep.setCenter({0.0f, (kWallHeight / 1.2f - 1.0f) * 0.5f, 0.0f});
  }

  buildRoads(w, built.root, m, built);

  // Buildings cut holes in the chasers' ground.
  GameObject buildings = w.create("Buildings", built.root);
  buildings.addComponent<NavMeshSurface>().walkable = false;
  GameObject blocks = w.create("Blocks", built.root);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column)
      built.props += buildBlock(w, blocks, buildings, m, mats, row, column);

  GameObject route = w.create("Waypoints", built.root);
  for (float x : kRoads) {
    GameObject point = w.create(fmt::format("Point{}", int(x)), route);
    point.setPosition({x, 0.0f, x});
  }
  route.addComponent<Waypoints>();

  buildChasers(w, built.root, m, built);
  return built;
}

std::vector<NavMeshBox> navigationBoxes() {
  // The town's root and "Buildings" stand at the origin unturned, so each
  // box's placement in the world is its own.
  std::vector<NavMeshBox> boxes{{placementMatrix(kGroundAt, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kGroundSize)}};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      const BlockPlan* plan = planFor(kBlocks[row][column]);
      if (!plan) continue;
      glm::vec2 half;
      const glm::vec2 c = blockCentre(row, column, half);
      Scatter scatter = scatterOf(row, column);
      for (const House& h : housesOf(*plan, c, half, scatter))
        boxes.push_back({placementMatrix(h.at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), h.size), glm::vec3(0.0f),
                         glm::vec3(1.0f), false});
    }
  return boxes;
}

}  // namespace bg::town
