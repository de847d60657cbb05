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

namespace bg {

class Engine;
class Physics2DWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  BG_COMPONENT(Rigidbody2D)
 public:
  // What a copy (instantiate) takes: everything but the body's place in the world.
  struct Settings {
    BodyType2D type = BodyType2D::Dynamic;
    glm::vec2 velocity{0.0f};
    float angularVelocity = 0.0f;
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
  };

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o) : Component(o), settings_(o.settings_) {}
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return settings_.type; }
  void setBodyType(BodyType2D type);
  // Kinematic bodies are moved by their transform only: gravity and contacts leave them.
  bool isKinematic() const { return settings_.type == BodyType2D::Kinematic; }
  void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

  glm::vec2 velocity() const;
  void setVelocity(glm::vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return settings_.gravityScale; }
  void setGravityScale(float scale);
  bool freezeRotation() const { return settings_.freezeRotation; }
  void setFreezeRotation(bool freeze);
  float mass() const { return settings_.mass; }
  void setMass(float mass);
  float drag() const { return settings_.drag; }
  void setDrag(float drag);
  float angularDrag() const { return settings_.angularDrag; }
  void setAngularDrag(float drag);
  // Force acts over the next step; an impulse changes the velocity at once.
  void addForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2DWorld;
  Settings settings_;
  Physics2DWorld* physics_ = nullptr;
  std::uint32_t body_ = 0;  // the world's id of the body; 0 while not in the world
};

class Collider2D : public Component {
 public:
  // What a copy (instantiate) takes: everything but the collider's place in the world.
  struct Settings {
    bool trigger = false;
    glm::vec2 offset{0.0f};
    float friction = 0.4f;
    float bounciness = 0.0f;
  };

  ~Collider2D() override;

  bool isTrigger() const { return settings_.trigger; }
  void setTrigger(bool trigger);
  glm::vec2 offset() const { return settings_.offset; }
  void setOffset(glm::vec2 offset);
  float friction() const { return settings_.friction; }
  void setFriction(float friction);
  float bounciness() const { return settings_.bounciness; }
  void setBounciness(float bounciness);
  // The body the collider moves with, if it is not static.
  Rigidbody2D* attachedRigidbody() const;
  // Whether a world point lies inside the collider.
  bool overlapPoint(glm::vec2 point) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& o) : Component(o), settings_(o.settings_) {}
  // Rebuilds the shape after a change of size or kind.
  void refresh();

 private:
  friend class Physics2DWorld;
  Settings settings_;
  Physics2DWorld* physics_ = nullptr;
  // The world's ids: the static body of a collider without a rigid body, and
  // the shape; 0 while there is none.
  std::uint32_t ownBody_ = 0;
  std::uint32_t fixture_ = 0;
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
struct Physics2D {
  static glm::vec2 gravity(const Engine& engine);
  static void setGravity(Engine& engine, glm::vec2 gravity);
  // The collider's object at a world point, or an empty handle.
  static GameObject overlapPoint(const Engine& engine, glm::vec2 point);
};

}  // namespace bg
