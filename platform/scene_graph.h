#pragma once
// The scene graph: objects, their transforms, their components, and weak
// handles to both.
//
// Sections:
//   1. Handles     GameObject (a weak handle to an object) and Ref<T> (to a component)
//   2. Moments     Contact and PointerEvent, carried by the component hooks
//   3. Component   the base of every behaviour, with its hooks and helpers
//   4. Macros      BG_COMPONENT, BG_COMPONENT_OPS
//
// Every reference into the scene is a handle with an index and a generation: a
// handle to a destroyed object answers alive() == false, and using it is a
// checked no-op (an assert in the developer build, a log line in release).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/coroutine.h"
#include "platform/operations.h"

namespace bg {

class Engine;
class World;
class Component;
struct ObjectData;

enum class Space { Self, World };


// ---------------------------------------------------------------------------
// 1. Handles

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no object
  bool operator==(const ObjectId&) const = default;
};

// A weak handle to an object. Copy it freely; it never keeps the object alive.
class GameObject {
 public:
  GameObject() = default;
  GameObject(World* world, ObjectId id) : world_(world), id_(id) {}

  bool alive() const;
  explicit operator bool() const { return alive(); }
  bool operator==(const GameObject& other) const { return world_ == other.world_ && id_ == other.id_; }
  ObjectId id() const { return id_; }
  World* world() const { return world_; }

  const std::string& name() const;
  void setName(std::string name);
  const std::string& tag() const;
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const;
  int layer() const;
  void setLayer(int layer);

  // The own active flag, and whether the object and all its parents are active.
  bool activeSelf() const;
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Transform, local to the parent.
  glm::vec3 localPosition() const;
  void setLocalPosition(glm::vec3 p);
  glm::quat localRotation() const;
  void setLocalRotation(glm::quat q);
  glm::vec3 localScale() const;
  void setLocalScale(glm::vec3 s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  // Transform in the world, through the parents.
  glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  glm::quat rotation() const;
  void setRotation(glm::quat q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  glm::mat4 localToWorld() const;
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  void translate(glm::vec3 delta, Space space = Space::Self);
  void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  glm::vec3 transformPoint(glm::vec3 local) const;
  glm::vec3 inverseTransformPoint(glm::vec3 world) const;

  // Hierarchy. Children keep their order; lookups find inactive children too.
  GameObject parent() const;
  GameObject root() const;
  // Re-parents; with keepWorld the object stays where it is in the world.
  void setParent(GameObject parent, bool keepWorld = true);
  std::size_t childCount() const;
  GameObject child(std::size_t index) const;
  // A direct child by name, or a path of names joined by "/".
  GameObject findChild(std::string_view nameOrPath) const;
  std::vector<GameObject> children() const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isChildOf(GameObject ancestor) const;

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  std::vector<Component*> components() const;

  // Calls an operation by name on every component of the object that has it.
  // Reports through the log when none has it or the argument does not fit.
  bool sendMessage(std::string_view operation, const Arg& arg = {}) const;

 private:
  ObjectData* data() const;        // null when dead, without a report
  ObjectData* checked() const;     // null when dead, with a report
  // The object's components for the templates; null when dead, with a report.
  const std::vector<std::unique_ptr<Component>>* componentList() const;
  void visit(bool includeInactive, const std::function<bool(Component&)>& f) const;

  World* world_ = nullptr;
  ObjectId id_;
};

// A weak handle to a component of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: a live component converts to its handle
  Ref(T& component) : Ref(&component) {}

  T* get() const;
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  // Dereferencing a dead handle is a checked error; in a release build it lands
  // on a detached stand-in, so nothing undefined happens.
  T* operator->() const;
  T& operator*() const { return *operator->(); }
  GameObject gameObject() const;
  bool operator==(const Ref& other) const { return world_ == other.world_ && slot_ == other.slot_ && gen_ == other.gen_; }

 private:
  World* world_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

// A copy of an object and its children: names, tags,
// flags, transforms and component fields are copied; the root gets "(Clone)"
// after its name and is placed at a world position and rotation under a parent.
// Handles that components hold keep pointing where they pointed (they are not
// remapped into the copy). Moments run before it returns.
GameObject instantiate(GameObject original, glm::vec3 position, glm::quat rotation, GameObject parent = {});
GameObject instantiate(GameObject original, GameObject parent = {});

// ---------------------------------------------------------------------------
// 2. Moments

// One contact type for 2D and 3D physics: the other object and where they met.
struct Contact {
  GameObject other;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

// A pointer on an object (a collider under the camera, or a user-interface element).
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom left
};

// ---------------------------------------------------------------------------
// 3. Component

class Component {
 public:
  Component() = default;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const char* typeName() const = 0;
  // A copy of the scene values (fields) for instantiate(), detached from any
  // object; null for a type that cannot be copied. BG_COMPONENT provides it.
  virtual std::unique_ptr<Component> clone() const = 0;
  virtual const OperationTable& operations() const;

  // Moments. The engine calls them in the order of one frame.
  virtual void awake() {}                 // on creation (first activation)
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}                 // once, before the first per-frame hook
  virtual void update() { skip(kUpdate); }
  virtual void lateUpdate() { skip(kLateUpdate); }
  virtual void fixedUpdate() { skip(kFixedUpdate); }
  virtual void onContactBegin(const Contact&) {}
  virtual void onContactStay(const Contact&) {}
  virtual void onContactEnd(const Contact&) {}
  virtual void onTriggerBegin(const Contact&) {}
  virtual void onTriggerStay(const Contact&) {}
  virtual void onTriggerEnd(const Contact&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerLeave(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  // True for components that take pointer moments: a pointer on a part of an
  // object (a picture, a label) reaches the nearest such component above it.
  virtual bool handlesPointer() const { return false; }
  virtual void onGui() { skip(kGui); }
  virtual void onDestroy() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and past its enable moment.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }

  GameObject gameObject() const { return GameObject(world_, owner_); }
  Engine& engine() const;
  World& world() const { return *world_; }
  bool attached() const { return world_ != nullptr; }

 protected:
  // Copies what a scene sets (the enabled flag); never the engine's bookkeeping.
  Component(const Component& other) : enabled_(other.enabled_) {}

 public:

  // Helpers for behaviours.
  GameObject find(std::string_view name) const;
  GameObject findWithTag(std::string_view tag) const;
  void destroy(GameObject object, float delaySeconds = 0.0f) const;

  RoutineId startCoroutine(Routine routine);
  void stopCoroutine(RoutineId id);
  void stopAllCoroutines();
  // Timed calls on scaled time: once after delay, or every interval after delay.
  void invoke(std::function<void()> call, float delaySeconds);
  void invokeRepeating(std::function<void()> call, float delaySeconds, float intervalSeconds);
  // The same by operation name (no argument), as scenes and scripts name them.
  void invoke(std::string_view operation, float delaySeconds);
  void cancelInvoke();
  bool isInvoking() const;

 private:
  friend class World;
  template <class T>
  friend class Ref;

  enum Hook : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kGui = 8 };
  void skip(Hook h) { skipped_ |= h; }

  World* world_ = nullptr;
  ObjectId owner_;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
  std::size_t order_ = 0;     // place in the world's list of components
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;         // between its onEnable and its onDisable
  bool started_ = false;
  bool startQueued_ = false;
  std::uint8_t skipped_ = 0;  // hooks found not overridden
};

}  // namespace bg

// ---------------------------------------------------------------------------
// 4. Macros
//
// Inside the class: BG_COMPONENT(Type) for a component without operations, or
// BG_COMPONENT_OPS(Type) and, next to the class, its table:
//   const bg::OperationTable& Service::ops() {
//     static const bg::OperationTable table{bg::op<&Service::CallVideo>("CallVideo"), ...};
//     return table;
//   }

#define BG_COMPONENT(Type)                                                  \
 public:                                                                    \
  static constexpr const char* kTypeName = #Type;                           \
  const char* typeName() const override { return kTypeName; }               \
  std::unique_ptr<::bg::Component> clone() const override {                 \
    if constexpr (std::is_copy_constructible_v<Type>) return std::make_unique<Type>(*this); \
    else return nullptr;                                                    \
  }

#define BG_COMPONENT_OPS(Type)                                                   \
  BG_COMPONENT(Type)                                                             \
  static const ::bg::OperationTable& ops();                                      \
  const ::bg::OperationTable& operations() const override { return ops(); }

#include "platform/world.h"
