// The disc kinds. Each disc is twelve sectors of 30 degrees, written as a row
// of letters from 0 degrees round:
//   .  a gap the ball falls through
//   c  a safe part ("Cheese")
//   e  a deadly part ("Enemy")
//   d  a safe part with a diamond hovering above it
// Gaps are at least two sectors wide: the ball only moves up and down, and a
// narrower gap would hardly let it through.
// A part sits in a holder turned to its sector ("Part3" / "Cheese"), so the
// disc's direct children with a child are its parts and the diamonds, childless,
// are not.
#include "content/tower/disc_templates.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/tower/tower_art.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "tower/cheese_behavior.h"
#include "tower/cheese_spawner.h"
#include "tower/diamond_appearance.h"
#include "tower/rotate.h"

namespace bg::disc_templates {

namespace {

namespace art = tower_art;

struct DiscKind {
  const char* path;
  std::string_view sectors;  // kSectors letters
};

constexpr DiscKind kOrdinary[] = {
    {"Tower/Cheese/Open", "..cccccccccc"},     {"Tower/Cheese/Wide", "...ccccccccc"},
    {"Tower/Cheese/TwoGaps", "..cccc..cccc"},  {"Tower/Cheese/OneEnemy", "..cccccecccc"},
    {"Tower/Cheese/Diamond", "..ccdccccccc"},  {"Tower/Cheese/Pair", "..ccccceeccc"},
    {"Tower/Cheese/Guarded", "..eccccdccce"},
};
constexpr DiscKind kEnemies[] = {
    {"Tower/Enemy/Half", "..cceeccccee"},
    {"Tower/Enemy/Wall", "..ccceeecccc"},
    {"Tower/Enemy/Split", "..cecc..cecd"},
};

constexpr float kForceMagnitude = 260.0f;
constexpr int kDiamondChance = 35;

GameObject diamond(World& w, GameObject disc, int sector, const MeshPtr& gem) {
  GameObject d = w.create("Diamond", disc);
  d.setTag("Diamond");
  const float a = glm::radians((float(sector) + 0.5f) * art::kSectorDegrees);
  d.setLocalPosition({art::kBallDistance * std::cos(a), 0.35f, art::kBallDistance * std::sin(a)});
  auto& r = d.addComponent<MeshRenderer>();
  r.mesh = gem;
  r.material = makeMaterial(art::kDiamond);
  r.material->glossiness = 0.9f;
  auto& c = d.addComponent<SphereCollider>();
  c.setRadius(0.2f);
  c.setTrigger(true);
  d.addComponent<Diamond_Appearance>().appearanceChance = kDiamondChance;
  auto& spin = d.addComponent<Rotate>();
  spin.magnitude = 0.08f;
  spin.frequency = 200.0f;
  spin.angles = {0.0f, 3.0f, 0.0f};
  return d;
}

// How many places below the top of the tower the disc being built goes: the
// scene's tower is asked where its next disc lies (0 without a tower).
int depthOfNextDisc(const World& w) {
  GameObject tower = w.find(kTowerObject);
  const Cheese_Spawner* spawner = tower ? tower.getComponent<Cheese_Spawner>() : nullptr;
  if (!spawner || spawner->distanceBetweenCheeses <= 0.0f) return 0;
  const float below = spawner->initialYSpawn - spawner->nextSpawnPosition().y;
  return std::max(0, int(std::lround(below / spawner->distanceBetweenCheeses)));
}

GameObject buildDisc(World& w, const DiscKind& kind, const art::SectorMesh& sector, const MeshPtr& gem) {
  const std::string_view path(kind.path);
  // Lit at the corners: the sector's rims turn 7.5 degrees a step, smooth
  // enough for the light to run between corners, and shading every pixel
  // would cost a software rasteriser more than the light it showed.
  MaterialPtr cheese = makeMaterial(art::themeAt(depthOfNextDisc(w)).disc);
  cheese->glossiness = 0.25f;
  cheese->shadeAtCorners = true;
  MaterialPtr enemy = makeMaterial(art::kEnemy);
  enemy->glossiness = 0.75f;
  enemy->shadeAtCorners = true;
  GameObject disc = w.create(std::string(path.substr(path.rfind('/') + 1)));
  disc.addComponent<Cheese_Behavior>().forceMagnitude = kForceMagnitude;
  for (int i = 0; i < art::kSectors; ++i) {
    const char letter = kind.sectors[std::size_t(i)];
    if (letter == '.') continue;
    const bool deadly = letter == 'e';
    GameObject holder = w.create("Part" + std::to_string(i), disc);
    holder.setLocalEulerAngles({0.0f, -float(i) * art::kSectorDegrees, 0.0f});
    GameObject part = w.create(deadly ? "Enemy" : "Cheese", holder);
    part.setTag(deadly ? "Enemy" : "Cheese");
    auto& r = part.addComponent<MeshRenderer>();
    r.mesh = sector.mesh;
    r.material = deadly ? enemy : cheese;
    auto& collider = part.addComponent<MeshCollider>();
    collider.setMesh(sector.collider);
    collider.setFriction(0.0f);  // a ball grazing a gap's wall slides past it, never sticks
    if (letter == 'd') diamond(w, disc, i, gem);
  }
  return disc;
}

GameObject buildSplash(World& w) {
  GameObject s = w.create("PaintSplash");
  auto& sprite = s.addComponent<SpriteRenderer>();
  sprite.sprite = makeSprite("PaintSplash", Shape::Circle, {0.42f, 0.42f});
  sprite.sortingOrder = 1;
  return s;
}

}  // namespace

std::vector<std::string> ordinary() {
  std::vector<std::string> out;
  for (const DiscKind& k : kOrdinary) out.emplace_back(k.path);
  return out;
}

std::vector<std::string> enemies() {
  std::vector<std::string> out;
  for (const DiscKind& k : kEnemies) out.emplace_back(k.path);
  return out;
}

void registerAll(Templates& templates) {
  const art::SectorMesh sector = art::makeSector();
  const MeshPtr gem = makeSphere(0.2f, 4, 2);
  for (const DiscKind& k : kOrdinary) templates.add(k.path, [k, sector, gem](World& w) { return buildDisc(w, k, sector, gem); });
  for (const DiscKind& k : kEnemies) templates.add(k.path, [k, sector, gem](World& w) { return buildDisc(w, k, sector, gem); });
  templates.add(kPaintSplash, buildSplash);
}

}  // namespace bg::disc_templates
