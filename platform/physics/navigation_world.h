#pragma once
// The navigation behind navigation.h: the Detour mesh of the scene, its query
// and the crowd of agents.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/navigation.h"
#include "platform/physics/navmesh_build.h"

namespace bg {

class NavigationWorld final : public Subsystem {
 public:
  static constexpr int kMaxAgents = 128;
  static constexpr float kMaxAgentRadius = 2.0f;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;

  // The navigation of an engine, or null (with one log line) when none is installed.
  static NavigationWorld* of(const Engine& engine);

  void beginFrame(Engine& engine) override;
  void physicsStep(Engine& engine, float stepSeconds) override;
  void sceneLoaded(Engine& engine) override;

  bool build(const NavMeshBuildSettings& settings);
  void buildInBackground(const NavMeshBuildSettings& settings);
  void bakeAhead(nav::Geometry geometry, const NavMeshBuildSettings& settings);
  bool ready() const { return crowd_ != nullptr; }
  const dtNavMesh* mesh() const { return mesh_.get(); }
  int loadBakes() const { return loadBakes_; }
  bool samplePosition(glm::vec3 near, float maxDistance, glm::vec3& out) const;
  NavPathStatus pathStatus(glm::vec3 from, glm::vec3 to) const;

  // Agent side.
  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  bool setDestination(NavMeshAgent& agent, glm::vec3 target);
  void resetPath(NavMeshAgent& agent);
  bool warp(NavMeshAgent& agent, glm::vec3 position);
  float remainingDistance(const NavMeshAgent& agent) const;
  bool pathPending(const NavMeshAgent& agent) const;
  glm::vec3 velocity(const NavMeshAgent& agent) const;

 private:
  struct FreeMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  struct FreeCrowd {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };
  struct Built {
    nav::TileData tile;
    std::string error;
    NavMeshBuildSettings settings;
  };
  // A bake by its geometry: started ahead (perhaps still running) or done at a load.
  struct Baked {
    std::vector<unsigned char> bytes;  // empty on failure
    std::string error;
  };
  struct Kept {
    nav::Geometry geometry;
    NavMeshBuildSettings settings;
    std::shared_future<Baked> baked;
  };
  static constexpr std::size_t kKeptBakes = 4;
  static Baked bake(const nav::Geometry& geometry, const NavMeshBuildSettings& settings);

  nav::Geometry gather() const;
  // The scene's mesh at its load: a kept bake of the same geometry, else a fresh one (then kept).
  bool buildForLoad();
  void keep(Kept kept);
  bool install(Built built);
  void clear();
  void join(NavMeshAgent& agent);
  dtCrowdAgentParams paramsOf(const NavMeshAgent& agent) const;
  dtPolyRef nearest(glm::vec3 p, float reach, glm::vec3& onMesh) const;
  NavPathStatus findStatus(glm::vec3 from, glm::vec3 to) const;
  void place(NavMeshAgent& agent, const dtCrowdAgent& a);

  Engine& engine_;
  std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
  dtQueryFilter filter_;
  NavMeshBuildSettings settings_;
  std::future<Built> pending_;
  std::vector<Kept> kept_;  // the newest last
  int loadBakes_ = 0;
  std::vector<NavMeshAgent*> agents_;  // enabled, on a mesh or waiting for one
};

}  // namespace bg
