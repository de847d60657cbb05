#pragma once
// The 3D world behind physics3d.h: one Bullet world per engine, the bodies and
// colliders of the active objects, and their contacts.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/contacts.h"
#include "platform/physics/physics3d.h"
#include "platform/physics/pose.h"
#include "platform/physics/slots.h"

namespace bg {

class Physics3DWorld final : public Subsystem {
 public:
  explicit Physics3DWorld(Engine& engine);
  ~Physics3DWorld() override;

  // The world of an engine, or null (with one log line) when none is installed.
  static Physics3DWorld* of(const Engine& engine);

  void physicsStep(Engine& engine, float stepSeconds) override;

  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) const;
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  // The library's objects behind the components' ids; null for id 0 (and
  // for a collider without an object of its own).
  btRigidBody* btBodyOf(std::uint32_t id) const { return id ? bodyParts_[id].body.get() : nullptr; }
  btCompoundShape* btCompoundOf(std::uint32_t id) const { return id ? bodyParts_[id].compound.get() : nullptr; }
  btCollisionShape* btShapeOf(std::uint32_t id) const { return id ? colliderParts_[id].shape.get() : nullptr; }
  btCollisionObject* btObjectOf(std::uint32_t id) const { return id ? colliderParts_[id].object.get() : nullptr; }

  // Component side.
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void updateBody(Rigidbody& body);  // after a change of kind, mass, damping or constraints
  void dropContactPoints(Rigidbody& body);  // a teleport: its pairs start anew
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void rebuildCollider(Collider& collider);  // after a change of shape; keeps its pairs

 private:
  // Declared in the order they are made: the body goes before its shape.
  struct BodyParts {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
  };
  struct ColliderParts {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
  };
  struct BodyEntry {
    Rigidbody* body;
    physics::Pose synced;
    std::vector<Collider*> solids;  // in the order of the compound's children
  };
  struct ColliderEntry {
    Collider* collider;
    physics::Pose synced;  // of a collider's own object
  };
  BodyEntry* entry(const Rigidbody& body);
  void attachColliders(Rigidbody& body);
  void createCollider(Collider& c);
  void destroyCollider(Collider& c, bool keepPairs = false);
  void rebuildCompound(BodyEntry& e);
  void applyMass(Rigidbody& body);
  void applyGravity();
  void syncToWorld();
  void syncFromWorld();
  void wakeBodiesNear(const btCollisionObject& moved);
  void gatherContacts();
  physics::Side sideOf(const btCollisionObject* object, int childIndex) const;

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  physics::Slots<BodyParts> bodyParts_;
  physics::Slots<ColliderParts> colliderParts_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;  // each body's user pointer is its entry
  std::vector<ColliderEntry> colliders_;
  physics::ContactTracker contacts_;
  glm::vec3 gravity_{0.0f};
  std::uint32_t nextColliderId_ = 1;
};

}  // namespace bg
