#pragma once
// 3D physics: rigid bodies and sphere, box and mesh colliders, the global
// gravity and ray casts.
//
// A collider belongs to the rigid body on its own object or the nearest parent;
// without one it is static and follows its object's transform. Colliders are
// sized by their object's scale. Contacts and trigger overlaps reach the
// components of both objects as Contact moments after each physics step.

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/scene_graph.h"


namespace bg {

class Engine;
class Physics3DWorld;

enum class ForceMode3D {
  Force,           // mass * distance / s^2, over the next step
  Acceleration,    // distance / s^2, over the next step, whatever the mass
  Impulse,         // mass * distance / s, at once
  VelocityChange,  // distance / s, at once, whatever the mass
};

// Axes a body may not move along or turn about; combine with |.
enum RigidbodyConstraints : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
  BG_COMPONENT(Rigidbody)
 public:
  // What a copy (instantiate) takes: everything but the body's place in the world.
  struct Settings {
    bool kinematic = false;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    std::uint32_t constraints = kFreezeNone;
    bool sleepingAllowed = true;
  };

  Rigidbody();
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  bool isKinematic() const { return settings_.kinematic; }
  void setKinematic(bool kinematic);
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(glm::vec3 w);
  float mass() const { return settings_.mass; }
  void setMass(float mass);
  float drag() const { return settings_.drag; }
  void setDrag(float drag);
  float angularDrag() const { return settings_.angularDrag; }
  void setAngularDrag(float drag);
  bool useGravity() const { return settings_.useGravity; }
  void setUseGravity(bool use);
  std::uint32_t constraints() const { return settings_.constraints; }
  void setConstraints(std::uint32_t constraints);
  // A sleeping body stops reporting contact stays; some games need them steady.
  bool sleepingAllowed() const { return settings_.sleepingAllowed; }
  void setSleepingAllowed(bool allowed);
  void addForce(glm::vec3 force, ForceMode3D mode = ForceMode3D::Force);
  void addTorque(glm::vec3 torque, ForceMode3D mode = ForceMode3D::Force);
  // Puts the body's object at a new place at once and leaves behind the
  // contact points of its old place, which would push it back there.
  void teleport(glm::vec3 position);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics3DWorld;
  Settings settings_;
  Physics3DWorld* physics_ = nullptr;
  std::uint32_t body_ = 0;  // the world's id of the body and its compound shape; 0 while not in the world
};

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
};

class Collider : public Component {
 public:
  // What a copy (instantiate) takes: everything but the collider's place in the world.
  struct Settings {
    bool trigger = false;
    glm::vec3 center{0.0f};
    float friction = 0.6f;
    float bounciness = 0.0f;
  };

  Collider();
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger() const { return settings_.trigger; }
  void setTrigger(bool trigger);
  glm::vec3 center() const { return settings_.center; }
  void setCenter(glm::vec3 center);
  float friction() const { return settings_.friction; }
  void setFriction(float friction);
  float bounciness() const { return settings_.bounciness; }
  void setBounciness(float bounciness);
  Rigidbody* attachedRigidbody() const;
  // The collider's box in the world (empty when it is not in the world).
  Bounds bounds() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  // Rebuilds the shape after a change of size or kind.
  void refresh();
  void leaveWorld();

 private:
  friend class Physics3DWorld;
  Settings settings_;
  Physics3DWorld* physics_ = nullptr;
  // The world's id of the shape and, for static colliders and triggers, the
  // object of their own; 0 while not in the world.
  std::uint32_t shape_ = 0;
  Rigidbody* rigidbody_ = nullptr;             // solid part of this body's compound
  glm::vec3 builtScale_{1.0f};
  std::uint32_t id_ = 0;
};

class SphereCollider : public Collider {
  BG_COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  float radius_ = 0.5f;
};

class BoxCollider : public Collider {
  BG_COMPONENT(BoxCollider)
 public:
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 size);

 private:
  glm::vec3 size_{1.0f};
};

// Triangles in the object's local space.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// A static triangle mesh; on a moving body (or with convex set) its convex hull.
class MeshCollider : public Collider {
  BG_COMPONENT(MeshCollider)
 public:
  // What a copy (instantiate) takes besides the collider's settings.
  struct MeshSettings {
    std::shared_ptr<const TriangleMesh> mesh;
    bool convex = false;
  };

  MeshCollider() = default;
  MeshCollider(const MeshCollider& o) : Collider(o), meshSettings_(o.meshSettings_) {}
  ~MeshCollider() override;
  const std::shared_ptr<const TriangleMesh>& mesh() const { return meshSettings_.mesh; }
  void setMesh(std::shared_ptr<const TriangleMesh> mesh);
  bool convex() const { return meshSettings_.convex; }
  void setConvex(bool convex);

 private:
  friend class Physics3DWorld;
  MeshSettings meshSettings_;
  std::shared_ptr<void> meshData_;  // the library's view of the triangles, kept with the shape
};

struct RaycastHit {
  GameObject object;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// The global gravity (kept across scene loads) and queries of the 3D world.
struct Physics3D {
  static glm::vec3 gravity(const Engine& engine);
  static void setGravity(Engine& engine, glm::vec3 gravity);
  // The nearest collider along the ray within maxDistance; triggers only when asked.
  static bool raycast(const Engine& engine, const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(), bool hitTriggers = false);
};

}  // namespace bg
