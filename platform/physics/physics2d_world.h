#pragma once
// The 2D world behind physics2d.h: one Box2D world per engine, the bodies and
// colliders of the active objects, and their contacts.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/contacts.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/pose.h"
#include "platform/physics/slots.h"

namespace bg {

class Physics2DWorld final : public Subsystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit Physics2DWorld(Engine& engine);
  ~Physics2DWorld() override;

  // The world of an engine, or null (with one log line) when none is installed.
  static Physics2DWorld* of(const Engine& engine);

  void physicsStep(Engine& engine, float stepSeconds) override;

  glm::vec2 gravity() const;
  void setGravity(glm::vec2 g);
  GameObject overlapPoint(glm::vec2 point) const;
  b2World& box2d() { return *world_; }
  // The library's objects behind the components' ids; null for id 0.
  b2Body* b2BodyOf(std::uint32_t id) const { return id ? b2Bodies_[id] : nullptr; }
  b2Fixture* b2FixtureOf(std::uint32_t id) const { return id ? b2Fixtures_[id] : nullptr; }

  // Component side.
  void addBody(Rigidbody2D& body);
  void removeBody(Rigidbody2D& body);
  void updateBody(Rigidbody2D& body);  // after a change of type, mass or damping
  void addCollider(Collider2D& collider);
  void removeCollider(Collider2D& collider);
  void rebuildCollider(Collider2D& collider);  // after a change of shape; keeps its pairs

 private:
  struct BodyEntry {
    Rigidbody2D* body;
    physics::Pose synced;
  };
  struct ColliderEntry {
    Collider2D* collider;
    physics::Pose synced;  // of a static collider's own body
  };
  void attachColliders(Rigidbody2D& body);
  void createFixture(Collider2D& c);
  void destroyFixture(Collider2D& c, bool keepPairs = false);
  void applyMass(Rigidbody2D& body);
  void syncToWorld();
  void syncFromWorld();
  void gatherContacts();
  BodyEntry* entry(const Rigidbody2D& body);

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  physics::Slots<b2Body*> b2Bodies_;
  physics::Slots<b2Fixture*> b2Fixtures_;
  std::vector<BodyEntry> bodies_;
  std::vector<ColliderEntry> colliders_;
  physics::ContactTracker contacts_;
  std::uint32_t nextColliderId_ = 1;
};

}  // namespace bg
