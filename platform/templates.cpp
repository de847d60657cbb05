/*
 * Keeps builders by path and spawns objects from them. Both spawn forms look up the path, then
 * build and place the object inside one batch; they differ only in whether a pose is passed. An
 * unknown path is logged and gives back an empty GameObject.
 */
#include "platform/clone_placement.h"
#include "platform/engine.h"
#include "platform/world_detail.h"

namespace bg {

void Templates::add(std::string path, TemplateBuilder build) {
  for (Entry& e : entries_)
    if (e.path == path) {
      // A path added again keeps its place in the order and gets the new builder, so paths stay
      // unique.
      e.build = std::move(build);
      return;
    }
  entries_.push_back({std::move(path), std::move(build)});
}

const Templates::Entry* Templates::entry(std::string_view path) const {
  for (const Entry& e : entries_)
    if (e.path == path) return &e;
  return nullptr;
}

bool Templates::has(std::string_view path) const { return entry(path) != nullptr; }

// Paths come out in the order they were first added; an empty prefix matches them all.
std::vector<std::string> Templates::list(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (std::string_view(e.path).starts_with(prefix)) out.push_back(e.path);
  return out;
}

namespace {
// Builds a copy in one batch, so its moments run once it is placed.
GameObject build(World& world, const TemplateBuilder& builder, GameObject parent, const ClonePose* pose) {
  worldDetail(world).beginBatch();
  GameObject root = builder(world);
  // Has to come before endBatch(), or the object's moments would run while it is still unplaced.
  placeClone(root, parent, pose);
  worldDetail(world).endBatch();
  return root;
}
}  // namespace

GameObject Templates::spawn(World& world, std::string_view path, glm::vec3 position, glm::quat rotation,
                            GameObject parent) const {
  const Entry* e = entry(path);
  if (!e) {
    world.engine().log().errorf("templates: no template at \"{}\"", path);
    return {};
  }
  ClonePose pose{position, rotation};
  // The pose is a local, so its address is good only until this call returns.
  return build(world, e->build, parent, &pose);
}

GameObject Templates::spawn(World& world, std::string_view path, GameObject parent) const {
  const Entry* e = entry(path);
  if (!e) {
    world.engine().log().errorf("templates: no template at \"{}\"", path);
    return {};
  }
  return build(world, e->build, parent, nullptr);
}

}  // namespace bg
