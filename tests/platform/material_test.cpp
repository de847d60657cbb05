// Shared materials and a renderer's own instance.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/world.h"

namespace bg {
namespace {

TEST(Material, SharedUntilARendererTakesItsOwnCopy) {
  Engine engine;
  MaterialPtr shared = makeMaterial(rgba255(255, 0, 0));
  auto& a = engine.world().create("A").addComponent<MeshRenderer>();
  auto& b = engine.world().create("B").addComponent<MeshRenderer>();
  // Both renderers hold the same pointer, so a change made through any holder shows in both.
  a.material = b.material = shared;

  shared->setColor(rgba255(0, 0, 0));
  EXPECT_EQ(a.material->color(), rgba255(0, 0, 0)) << "a shared recolour reaches every renderer";

  // The first call clones the shared material, puts the clone in a.material and returns it.
  Material& own = a.ownMaterial();
  own.setColor(Material::kColor, rgba255(0, 255, 0));
  EXPECT_EQ(b.material->color(), rgba255(0, 0, 0));
  EXPECT_EQ(&a.ownMaterial(), &own) << "the copy is made once";
  shared->setColor(rgba255(255, 255, 255));
  EXPECT_EQ(a.material->color(), rgba255(0, 255, 0)) << "the own copy no longer follows the shared one";
  // A copy of A's renderer holds A's own material until it asks for its own.
  b.material = a.material;
  // B now points at A's clone, so ownership has to be known per renderer: a mere "already cloned"
  // mark on the material would let B recolour A.
  b.ownMaterial().setColor(rgba255(0, 0, 255));
  EXPECT_EQ(a.material->color(), rgba255(0, 255, 0));

  auto& sprite = engine.world().create("S").addComponent<SpriteRenderer>();
  // White is the neutral answer, both for a sprite without its own tint and for an unknown colour
  // name.
  EXPECT_EQ(tintOf(sprite.material), Color(1.0f));
  sprite.ownMaterial().setColor(rgba255(0, 0, 255));
  EXPECT_EQ(tintOf(sprite.material), rgba255(0, 0, 255));
  EXPECT_EQ(Material().getColor("_Missing"), Color(1.0f));
}

}  // namespace
}  // namespace bg
