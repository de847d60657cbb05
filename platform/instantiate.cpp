#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/world.h"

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
    if (!copy) {
      w.engine().log().errorf("instantiate: a {} of \"{}\" cannot be copied", c->typeName(), from.name());
      continue;
    }
    w.attach(to.id(), std::move(copy));
  }
  for (std::size_t i = 0; i < from.childCount(); ++i) copyTree(w, from.child(i), to);
  to.setActive(from.activeSelf());
  return to;
}

}  // namespace

GameObject instantiate(GameObject original, GameObject parent) {
  if (!original.alive()) {
    checkFailed("instantiate of a destroyed or empty object");
    return {};
  }
  World& w = *original.world();
  w.beginBatch();
  GameObject copy = copyTree(w, original, GameObject());
  copy.setName(original.name() + "(Clone)");
  if (parent.alive()) copy.setParent(parent, false);
  w.endBatch();
  return copy;
}

GameObject instantiate(GameObject original, glm::vec3 position, glm::quat rotation, GameObject parent) {
  if (!original.alive()) {
    checkFailed("instantiate of a destroyed or empty object");
    return {};
  }
  World& w = *original.world();
  w.beginBatch();
  GameObject copy = copyTree(w, original, GameObject());
  copy.setName(original.name() + "(Clone)");
  if (parent.alive()) copy.setParent(parent, false);
  copy.setPosition(position);
  copy.setRotation(rotation);
  w.endBatch();
  return copy;
}

}  // namespace bg
