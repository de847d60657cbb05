#pragma once
// The engine's side of the world: the object records behind the handles, for
// the engine's own parts and back ends (physics reads poses and flags), and
// the passes of one frame, for the engine that drives them. Game code never
// includes this.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world.h"

namespace bg {

struct Transform {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

struct ObjectData {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool keepAcrossLoads = false;
  bool inBatch = false;     // created in a batch whose moments have not run yet
  bool destroying = false;  // its destruction has begun
  Transform local;
  // World values through the parents, kept until this object or a parent
  // moves or changes parent (World::transformChanged clears them).
  enum Cached : std::uint8_t { kMatrix = 1, kRotation = 2, kScale = 4 };
  std::uint8_t cached = 0;
  glm::mat4 worldMatrix{1.0f};
  glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 worldScale{1.0f};
  ObjectId parent;
  std::vector<ObjectId> children;
  std::vector<std::unique_ptr<Component>> components;
};

// A view of a world's engine side: worldDetail(world).runUpdate().
class WorldDetail {
 public:
  explicit WorldDetail(World& world) : w_(world) {}

  // Batches, unloading and the end of the world (see World for each).
  void beginBatch() { w_.beginBatch(); }
  void endBatch() { w_.endBatch(); }
  void unloadScene() { w_.unloadScene(); }
  void clear() { w_.clear(); }

  // Frame passes, in the order of one frame.
  void runStarts() { w_.runStarts(); }
  void runFixedUpdate() { w_.runFixedUpdate(); }
  void runUpdate() { w_.runUpdate(); }
  void runRoutines() { w_.runRoutines(); }
  void runInvokes() { w_.runInvokes(); }
  void runLateUpdate() { w_.runLateUpdate(); }
  void runGui() { w_.runGui(); }
  void runEndOfFrameRoutines() { w_.runEndOfFrameRoutines(); }
  void endFrame() { w_.endFrame(); }

  // The records and the calls the handles make.
  ObjectData* data(ObjectId id) const { return w_.data(id); }
  void attach(ObjectId owner, std::unique_ptr<Component> component) { w_.attach(owner, std::move(component)); }
  void setActive(ObjectId id, bool active) { w_.setActive(id, active); }
  void setParent(ObjectId id, ObjectId parent, bool keepWorld) { w_.setParent(id, parent, keepWorld); }
  void setSiblingIndex(ObjectId id, int index) { w_.setSiblingIndex(id, index); }
  void setEnabled(Component& component, bool enabled) { w_.setEnabled(component, enabled); }
  RoutineId startRoutine(Component& owner, Routine routine) { return w_.startRoutine(owner, std::move(routine)); }
  void stopRoutine(RoutineId id) { w_.stopRoutine(id); }
  void stopRoutines(const Component& owner) { w_.stopRoutines(owner); }
  void addInvoke(Component& owner, std::function<void()> call, double delay, double interval) {
    w_.addInvoke(owner, std::move(call), delay, interval);
  }
  void cancelInvokes(const Component& owner) { w_.cancelInvokes(owner); }
  bool invoking(const Component& owner) const { return w_.invoking(owner); }
  void reportDeadHandle(std::string_view what) const { w_.reportDeadHandle(what); }

 private:
  World& w_;
};

inline WorldDetail worldDetail(World& world) { return WorldDetail(world); }
inline WorldDetail worldDetail(const World& world) { return WorldDetail(const_cast<World&>(world)); }

}  // namespace bg
