#pragma once
// Navigation: a navigation mesh built from the colliders of the objects that a
// scene marks with NavMeshSurface (walkable ground, or blocking buildings), and
// agents that walk it towards a destination, avoiding each other.
//
// The mesh is built when a scene has loaded (if it marks any surface), or on
// request, at once or in the background; agents wait for it and join when it is
// ready. Agents move in the physics steps, so they stop at time scale 0.
//
// A scene's bake is kept for its next load, and one can be started ahead, on
// another thread, for a scene still to come: a load whose geometry is exactly
// that of a kept or started bake takes it, so the mesh is the very same.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "platform/scene_graph.h"

namespace bg {

class Engine;
class NavigationWorld;

// Marks an object and its children: their box and mesh colliders feed the mesh.
class NavMeshSurface : public Component {
  BG_COMPONENT(NavMeshSurface)
 public:
  // Ground and roads are walkable; buildings are not and cut holes in the ground.
  bool walkable = true;
};

struct NavMeshBuildSettings {
  float cellSize = 0.3f;       // horizontal resolution
  float cellHeight = 0.2f;     // vertical resolution
  float agentRadius = 0.5f;    // how far the mesh keeps from walls
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;  // the highest step an agent walks up
  float agentMaxSlope = 45.0f; // degrees
  bool operator==(const NavMeshBuildSettings&) const = default;
};

// A box collider's solid as a scene still to come will hold it: its object's
// placement in the world (as GameObject::localToWorld gives it) and the
// collider's centre and size.
struct NavMeshBox {
  glm::mat4 toWorld{1.0f};
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool walkable = true;
};

enum class NavPathStatus {
  Complete,  // the destination can be reached
  Partial,   // the agent walks as near as it can get
  Invalid,   // no path (no mesh, or the agent is off it)
};

// An agent's settings: what a copy (instantiate) takes, never its place in the crowd.
struct NavMeshAgentSettings {
  float speed = 3.5f;
  float acceleration = 8.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float stoppingDistance = 0.0f;
  float baseOffset = 0.0f;  // height of the object's origin above the mesh
  // Turns the object to face where it walks.
  bool updateRotation = true;
};

// The settings are its public fields (agent.speed), as the games set them.
class NavMeshAgent : public Component, public NavMeshAgentSettings {
  BG_COMPONENT(NavMeshAgent)
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& o) : Component(o), NavMeshAgentSettings(o) {}
  ~NavMeshAgent() override;

  // False when the agent is not on a mesh (it then keeps the destination for
  // when it joins one).
  bool setDestination(glm::vec3 target);
  glm::vec3 destination() const { return destination_; }
  bool hasPath() const { return hasDestination_; }
  // The path to a new destination is still being searched.
  bool pathPending() const;
  NavPathStatus pathStatus() const { return status_; }
  // Along the path to the destination; 0 without one.
  float remainingDistance() const;
  bool isOnNavMesh() const;
  // Puts the agent (and its object) at the nearest point of the mesh.
  bool warp(glm::vec3 position);
  void resetPath();
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped);
  glm::vec3 velocity() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* navigation_ = nullptr;
  int index_ = -1;  // in the crowd; -1 while not on a mesh
  glm::vec3 destination_{0.0f};
  glm::vec3 synced_{0.0f};
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
  NavPathStatus status_ = NavPathStatus::Invalid;
};

struct Navigation {
  // Builds the mesh from the marked objects of the scene now (a fresh bake).
  static bool build(Engine& engine, const NavMeshBuildSettings& settings = {});
  // Bakes, on another thread, the mesh of a scene still to load from the
  // boxes its marked objects will hold, in the order the scene gathers them
  // (surfaces as created, each one's colliders depth first). Nothing happens
  // without a navigation installed.
  static void bakeAhead(Engine& engine, const std::vector<NavMeshBox>& boxes, const NavMeshBuildSettings& settings = {});
  // Builds it on another thread; ready() tells when agents can use it.
  static void buildInBackground(Engine& engine, const NavMeshBuildSettings& settings = {});
  static bool ready(const Engine& engine);
  // How many scene loads baked their own mesh (the others took a kept bake).
  static int loadBakes(const Engine& engine);
  // The mesh's data as Detour holds it (empty without a mesh): equal bytes, the very same mesh.
  static std::vector<unsigned char> meshBytes(const Engine& engine);
  // The nearest point of the mesh within maxDistance.
  static bool samplePosition(const Engine& engine, glm::vec3 near, float maxDistance, glm::vec3& out);
  // Whether a path leads from one point to another (both near the mesh).
  static NavPathStatus pathStatus(const Engine& engine, glm::vec3 from, glm::vec3 to);
};

}  // namespace bg
