#pragma once
// 2D physics: rigid bodies and circle and box colliders in the x-y plane.
//
// A collider belongs to the rigid body on its own object or the nearest parent;
// without one it is static and follows its object's transform. Colliders are
// sized by their object's scale. Contacts and trigger overlaps reach the
// components of both objects as Contact moments after each physics step.

#include <glm/glm.hpp>

#include <cstdint>

#include "platform/scene_graph.h"

class b2Body;
class b2Fixture;

namespace bg {

class Engine;
class Physics2dWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  BG_COMPONENT(Rigidbody2D)
 public:
  Rigidbody2D() = default;
  // A copy (instantiate) takes the settings, never this body's hold on the library.
  Rigidbody2D(const Rigidbody2D& o)
      : Component(o), type_(o.type_), velocity_(o.velocity_), angularVelocity_(o.angularVelocity_),
        gravityScale_(o.gravityScale_), freezeRotation_(o.freezeRotation_), mass_(o.mass_), drag_(o.drag_),
        angularDrag_(o.angularDrag_) {}
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D type);
  // Kinematic bodies are moved by their transform only: gravity and contacts leave them.
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }
  void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

  glm::vec2 velocity() const;
  void setVelocity(glm::vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  float mass() const { return mass_; }
  void setMass(float mass);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // Force acts over the next step; an impulse changes the velocity at once.
  void addForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2dWorld;
  BodyType2D type_ = BodyType2D::Dynamic;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Physics2dWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  glm::vec2 offset() const { return offset_; }
  void setOffset(glm::vec2 offset);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);
  // The body the collider moves with, if it is not static.
  Rigidbody2D* attachedRigidbody() const;
  // Whether a world point lies inside the collider.
  bool overlapPoint(glm::vec2 point) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  Collider2D() = default;
  // A copy (instantiate) takes the settings, never this collider's hold on the library.
  Collider2D(const Collider2D& o)
      : Component(o), trigger_(o.trigger_), offset_(o.offset_), friction_(o.friction_), bounciness_(o.bounciness_) {}
  // Rebuilds the shape after a change of size or kind.
  void refresh();

 private:
  friend class Physics2dWorld;
  bool trigger_ = false;
  glm::vec2 offset_{0.0f};
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  Physics2dWorld* physics_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  glm::vec3 builtScale_{1.0f};
  std::uint32_t id_ = 0;
};

class CircleCollider2D : public Collider2D {
  BG_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  BG_COMPONENT(BoxCollider2D)
 public:
  glm::vec2 size() const { return size_; }
  void setSize(glm::vec2 size);

 private:
  glm::vec2 size_{1.0f};
};

// The 2D world's settings, for the scene that runs.
struct Physics2d {
  static glm::vec2 gravity(const Engine& engine);
  static void setGravity(Engine& engine, glm::vec2 gravity);
  // The collider's object at a world point, or an empty handle.
  static GameObject overlapPoint(const Engine& engine, glm::vec2 point);
};

}  // namespace bg
