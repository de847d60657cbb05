/*
 * Load requests only fill one pending slot, where a later request replaces an earlier one, and
 * leave the world untouched. performPending empties the slot and builds the scene once its wait
 * has run out, while loadNow drops any pending request and builds at once. Both end in build,
 * which unloads the old scene before running the new builder inside a batch.
 */
#include "platform/scene_manager.h"

#include "platform/log.h"
#include "platform/world_detail.h"

namespace bg {

void SceneManager::add(std::string name, int buildIndex, SceneBuilder build) {
  scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
  // With duplicate names, the first one registered wins.
  for (const Entry& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::has(std::string_view name) const { return find(name) != nullptr; }

std::vector<SceneManager::Listing> SceneManager::list() const {
  std::vector<Listing> out;
  for (const Entry& e : scenes_) out.push_back({e.name, e.buildIndex});
  return out;
}

std::optional<std::string> SceneManager::nameOf(int buildIndex) const {
  // Scenes added without an index share kNoIndex, so without this check -1 would return the first
  // of them.
  if (buildIndex == kNoIndex) return std::nullopt;
  for (const Entry& e : scenes_)
    if (e.buildIndex == buildIndex) return e.name;
  return std::nullopt;
}

bool SceneManager::load(std::string_view name) {
  if (!find(name)) {
    log_.errorf("scene: no scene named \"{}\" is registered; \"{}\" goes on", name, activeName_);
    return false;
  }
  pending_ = Pending{std::string(name), 0, std::make_shared<SceneLoad>()};
  return true;
}

bool SceneManager::load(int buildIndex) {
  auto name = nameOf(buildIndex);
  if (!name) {
    log_.errorf("scene: no scene has build index {}; \"{}\" goes on", buildIndex, activeName_);
    return false;
  }
  return load(*name);
}

std::shared_ptr<const SceneLoad> SceneManager::loadInBackground(std::string_view name) {
  if (!find(name)) {
    log_.errorf("scene: no scene named \"{}\" is registered; \"{}\" goes on", name, activeName_);
    return nullptr;
  }
  // With a wait of 1, the first performPending call sets progress to 0.9 and the second one
  // builds.
  pending_ = Pending{std::string(name), 1, std::make_shared<SceneLoad>()};
  return pending_->progress;
}

bool SceneManager::performPending(World& world) {
  if (!pending_) return false;
  if (pending_->framesToWait > 0) {
    --pending_->framesToWait;
    pending_->progress->progress = 0.9f;
    return false;
  }
  // The slot is emptied before building, so a load requested by onLoaded or the builder stays
  // pending for the next call.
  Pending p = std::move(*pending_);
  pending_.reset();
  const Entry* e = find(p.name);
  if (!e) return false;
  build(world, *e);
  p.progress->progress = 1.0f;
  p.progress->isDone = true;
  return true;
}

bool SceneManager::loadNow(World& world, std::string_view name) {
  const Entry* e = find(name);
  if (!e) {
    log_.errorf("scene: no scene named \"{}\" is registered", name);
    return false;
  }
  pending_.reset();
  build(world, *e);
  return true;
}

void SceneManager::build(World& world, const Entry& entry) {
  worldDetail(world).unloadScene();
  // Set before onLoaded and the builder run, so both see the new scene as active.
  activeName_ = entry.name;
  activeIndex_ = entry.buildIndex;
  if (onLoaded) onLoaded(activeName_, activeIndex_);
  worldDetail(world).beginBatch();
  entry.build(world);
  worldDetail(world).endBatch();
}

}  // namespace bg
