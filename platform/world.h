#pragma once
// The world: the objects of the running scene, what game code asks of them
// (create, find, destroy) and the templates it spawns copies from. The storage
// behind the handles and the frame passes are the engine's side, in
// world_detail.h.
//
// Sections:
//   1. Templates
//   2. World
//   3. Template definitions of scene_graph.h

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/check.h"
#include "platform/scene_graph.h"

namespace bg {

// ---------------------------------------------------------------------------
// 1. Templates

// An object recipe: builds a fresh object tree and returns its root.
using TemplateBuilder = std::function<GameObject(World&)>;

// Templates registered by resource path ("Prefab/Characters/MovedEye").
class Templates {
 public:
  void add(std::string path, TemplateBuilder build);
  bool has(std::string_view path) const;
  // The paths under a prefix, in the order they were registered.
  std::vector<std::string> list(std::string_view prefix) const;
  // A copy placed at a world position and rotation under a parent. Its creation
  // and enable moments run before this returns. Unknown paths give an empty
  // handle and a log line.
  GameObject spawn(World& world, std::string_view path, glm::vec3 position, glm::quat rotation,
                   GameObject parent = {}) const;
  GameObject spawn(World& world, std::string_view path, GameObject parent = {}) const;

 private:
  struct Entry {
    std::string path;
    TemplateBuilder build;
  };
  const Entry* entry(std::string_view path) const;
  std::vector<Entry> entries_;
};

// ---------------------------------------------------------------------------
// 2. World

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }

  // A new object, active, at the origin. Outside a batch (scene building,
  // template spawning) its components' moments run as they are added.
  GameObject create(std::string name, GameObject parent = {});

  // Lookups. find: by name among active objects. The others say what they find.
  GameObject find(std::string_view name) const;
  GameObject findWithTag(std::string_view tag) const;
  std::vector<GameObject> findAllWithTag(std::string_view tag) const;
  std::vector<GameObject> findAllByName(std::string_view name, bool includeInactive) const;
  std::vector<GameObject> roots() const;
  template <class T>
  T* findComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const;
  // The components of type T (or derived from it), in creation order, inactive
  // ones too. The world keeps this list as components come and go once it has
  // been asked for, so look-ups made every frame (the main camera, the
  // canvases) do not scan every component. Read it at once: it changes as
  // components are added or destroyed.
  template <class T>
  const std::vector<Component*>& componentsOfType() const {
    return typeIndex(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  }
  std::size_t objectCount() const { return liveObjects_; }

  // Destruction: at the end of this frame, after a delay in scaled time, or now.
  // "Now" ends the object at once for every handle and hook; its memory is kept
  // until the end of the frame, so a behaviour may destroy its own object.
  void destroy(GameObject object, float delaySeconds = 0.0f);
  void destroyNow(GameObject object);
  // A top object (and its children) that survives scene loads.
  void keepAcrossLoads(GameObject object);

 private:
  // The engine's side (world_detail.h) and the handles' templates below.
  friend class WorldDetail;
  friend class GameObject;
  template <class T>
  friend class Ref;

  // While a batch is open (scene building, template spawning) the creation and
  // enable moments of new objects wait until the batch closes, so every object
  // of the batch exists when the first moment runs. Batches nest.
  void beginBatch();
  void endBatch();
  // Destroys every object that does not survive loads (the scene manager calls it).
  void unloadScene();
  // Destroys every object, with its moments (the engine calls it before it ends).
  void clear();

  // Frame passes, called by the engine in the order of one frame.
  void runStarts();
  void runFixedUpdate();
  void runUpdate();
  void runRoutines();  // routines waiting for a frame, seconds or real seconds
  void runInvokes();
  void runLateUpdate();
  void runGui();
  void runEndOfFrameRoutines();
  void endFrame();  // deferred destruction and clean-up

  // Used by the handles.
  ObjectData* data(ObjectId id) const;
  Component* componentAt(std::uint32_t slot, std::uint32_t gen) const;
  void attach(ObjectId owner, std::unique_ptr<Component> component);
  void setActive(ObjectId id, bool active);
  void setParent(ObjectId id, ObjectId parent, bool keepWorld);
  void setSiblingIndex(ObjectId id, int index);
  void setEnabled(Component& component, bool enabled);
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Component& owner);
  void addInvoke(Component& owner, std::function<void()> call, double delay, double interval);
  void cancelInvokes(const Component& owner);
  bool invoking(const Component& owner) const;
  void reportDeadHandle(std::string_view what) const;
  // After a change of an object's local transform or parent: its cached world
  // values and those of its children go.
  void transformChanged(ObjectData& d);

  struct TypeIndex {
    std::type_index type;
    bool (*matches)(const Component*);
    std::vector<Component*> components;
  };
  const std::vector<Component*>& typeIndex(std::type_index type, bool (*matches)(const Component*)) const;

  struct ObjectSlot {
    std::uint32_t generation = 1;
    std::unique_ptr<ObjectData> data;
  };
  struct ComponentSlot {
    std::uint32_t generation = 1;
    Component* component = nullptr;
  };
  struct RoutineEntry;
  struct InvokeEntry;
  struct PendingDestroy {
    ObjectId id;
    double due = 0.0;
  };

  std::vector<ObjectId>& siblings(const ObjectData& d);
  void activateTree(ObjectId id);
  void deactivateTree(ObjectId id);
  void wake(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void collectTree(ObjectId id, std::vector<ObjectId>& out) const;
  void releaseComponent(Component& c);
  void resume(RoutineEntry& e);
  bool ownerAlive(const RoutineEntry& e) const;
  void killRoutinesOf(ObjectId id);
  double scaledTime() const;
  double realTime() const;
  int frame() const;

  Engine& engine_;
  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<std::uint32_t> freeComponents_;
  std::vector<ObjectId> roots_;
  std::vector<Component*> order_;              // creation order; null where destroyed
  mutable std::deque<TypeIndex> typeIndexes_;  // see componentsOfType; a deque keeps the lists in place
  bool orderHasHoles_ = false;
  struct SlotRef {
    std::uint32_t slot = 0;
    std::uint32_t gen = 0;
  };
  std::vector<SlotRef> startQueue_;  // components waiting for their start
  int batchDepth_ = 0;
  std::vector<ObjectId> batchCreated_;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::unique_ptr<ObjectData>> graveyard_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  std::uint64_t nextRoutineId_ = 1;
  std::size_t liveObjects_ = 0;
};

// ---------------------------------------------------------------------------
// 3. Template definitions of scene_graph.h

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  if (!checked()) {
    // A dead object gets no component: the caller writes into a detached stand-in.
    static T standIn;
    return standIn;
  }
  world_->attach(id_, std::move(owned));
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  const auto* list = componentList();
  if (!list) return nullptr;
  for (auto& c : *list)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  visit(includeInactive, [&](Component& c) {
    found = dynamic_cast<T*>(&c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  visit(includeInactive, [&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (GameObject o = *this; o.alive(); o = o.parent())
    if (T* t = o.getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* World::findComponent(bool includeInactive) const {
  for (Component* c : order_)
    if (c && (includeInactive || c->isActiveAndEnabled()))
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : order_)
    if (c && (includeInactive || c->isActiveAndEnabled()))
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
Ref<T>::Ref(T* component) {
  if (component && component->world_) {
    world_ = component->world_;
    slot_ = component->slot_;
    gen_ = component->gen_;
  }
}

template <class T>
T* Ref<T>::get() const {
  if (!world_) return nullptr;
  return static_cast<T*>(world_->componentAt(slot_, gen_));
}

template <class T>
T* Ref<T>::operator->() const {
  static_assert(!std::is_abstract_v<T>, "a handle to an abstract type has no stand-in: test get() instead");
  if (T* t = get()) return t;
  const std::string what = std::string("use of a destroyed or empty ") + T::kTypeName + " handle";
  if (world_) world_->reportDeadHandle(what);
  else checkFailed(what);
  static T standIn;  // release builds only: a detached component that absorbs the call
  return &standIn;
}

template <class T>
GameObject Ref<T>::gameObject() const {
  if (T* t = get()) return t->gameObject();
  return {};
}

}  // namespace bg
