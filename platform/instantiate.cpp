/*
 * Copies an object with its components and children, then hands the copy to placeClone() for its
 * parent and pose. Both instantiate() forms go through copyPlaced(), which does the copying and
 * placing inside one batch of the world; without a pose it passes null.
 */
#include <fmt/format.h>

#include "platform/clone_placement.h"
#include "platform/engine.h"
#include "platform/world_detail.h"

namespace bg {

namespace {

GameObject copyTree(World& w, GameObject from, GameObject parent) {
  GameObject to = w.create(from.name(), parent);
  to.setTag(from.tag());
  to.setLayer(from.layer());
  to.setLocalPosition(from.localPosition());
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  for (Component* c : from.components()) {
    std::unique_ptr<Component> copy = c->clone();
    // A component that gives no copy is logged and left out; the rest of the tree is still copied.
    if (!copy) {
      w.engine().log().errorf("instantiate: a {} of \"{}\" cannot be copied", c->typeName(), from.name());
      continue;
    }
    worldDetail(w).attach(to.id(), std::move(copy));
  }
  for (std::size_t i = 0; i < from.childCount(); ++i) copyTree(w, from.child(i), to);
  to.setActive(from.activeSelf());
  return to;
}

GameObject copyPlaced(GameObject original, GameObject parent, const ClonePose* pose) {
  if (!original.alive()) {
    checkFailed("instantiate of a destroyed or empty object");
    return {};
  }
  World& w = *original.world();
  worldDetail(w).beginBatch();
  // Copied without a parent first: a copy made directly under its own original would turn up as
  // one more child in copyTree's loop.
  GameObject copy = copyTree(w, original, GameObject());
  placeClone(copy, parent, pose);
  worldDetail(w).endBatch();
  return copy;
}

}  // namespace

GameObject instantiate(GameObject original, GameObject parent) { return copyPlaced(original, parent, nullptr); }

GameObject instantiate(GameObject original, glm::vec3 position, glm::quat rotation, GameObject parent) {
  ClonePose pose{position, rotation};
  return copyPlaced(original, parent, &pose);
}

}  // namespace bg
