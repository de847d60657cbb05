// Navigation agents and the Detour mesh and crowd that move them.
#include "platform/physics/navigation.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/physics/navigation_world.h"
#include "platform/physics/physics3d.h"
#include "platform/world.h"

namespace bg {

namespace {

// Limits both the polygons of a searched path and the corners that remainingDistance() measures;
// the latter sit on the stack as 2048 * 3 floats, 24 KB.
constexpr int kMaxPath = 2048;
constexpr int kMaxNodes = 4096;
// How far above and below a point the mesh is looked for.
constexpr float kVerticalReach = 4.0f;

void copy(float* out, glm::vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
glm::vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

// ---------------------------------------------------------------------------
// NavMeshAgent

NavMeshAgent::~NavMeshAgent() {
  // The pointer is null if the navigation world was destroyed first, as its destructor clears it.
  // After onDisable() a second removal finds nothing to do.
  if (navigation_) navigation_->removeAgent(*this);
}

void NavMeshAgent::onEnable() {
  navigation_ = NavigationWorld::of(engine());
  if (navigation_) navigation_->addAgent(*this);
}

void NavMeshAgent::onDisable() {
  if (navigation_) navigation_->removeAgent(*this);
}

// The destination is stored before the check, so an agent that is not in the crowd yet sets off
// when join() later places it. False means that no walk was started now.
bool NavMeshAgent::setDestination(glm::vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  arrived_ = false;
  if (!navigation_ || index_ < 0) {
    status_ = NavPathStatus::Invalid;
    return false;
  }
  return navigation_->setDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const { return navigation_ ? navigation_->remainingDistance(*this) : 0.0f; }
bool NavMeshAgent::pathPending() const { return navigation_ && navigation_->pathPending(*this); }
bool NavMeshAgent::isOnNavMesh() const { return navigation_ && index_ >= 0; }
bool NavMeshAgent::warp(glm::vec3 position) { return navigation_ && navigation_->warp(*this, position); }
glm::vec3 NavMeshAgent::velocity() const { return navigation_ ? navigation_->velocity(*this) : glm::vec3(0.0f); }

// The old destination_ value stays, but with hasDestination_ off neither join() nor setStopped()
// asks for it again.
void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  status_ = NavPathStatus::Invalid;
  if (navigation_) navigation_->resetPath(*this);
}

void NavMeshAgent::setStopped(bool stopped) {
  // Must be set before the world's setDestination() is called below, which reads it and sends no
  // move request for a stopped agent. Stopping drops the crowd's target but keeps destination_, so
  // releasing the agent can request it again.
  stopped_ = stopped;
  if (!navigation_ || index_ < 0) return;
  if (stopped) navigation_->resetPath(*this);
  else if (hasDestination_ && !arrived_) navigation_->setDestination(*this, destination_);
}

// ---------------------------------------------------------------------------
// Navigation

bool Navigation::build(Engine& engine, const NavMeshBuildSettings& settings) {
  NavigationWorld* n = NavigationWorld::of(engine);
  return n && n->build(settings);
}

// Lets a scene's mesh be baked before the scene loads. The result is used when the geometry
// gathered at load matches these boxes and the settings equal those the world holds at that time.
void Navigation::bakeAhead(Engine& engine, const std::vector<NavMeshBox>& boxes, const NavMeshBuildSettings& settings) {
  NavigationWorld* n = engine.subsystem<NavigationWorld>();
  if (!n) return;
  nav::Geometry g;
  for (const NavMeshBox& b : boxes) g.addBox(b.toWorld, b.center, b.size, b.walkable);
  n->bakeAhead(std::move(g), settings);
}

void Navigation::buildInBackground(Engine& engine, const NavMeshBuildSettings& settings) {
  if (NavigationWorld* n = NavigationWorld::of(engine)) n->buildInBackground(settings);
}

bool Navigation::ready(const Engine& engine) {
  NavigationWorld* n = NavigationWorld::of(engine);
  return n && n->ready();
}

int Navigation::loadBakes(const Engine& engine) {
  NavigationWorld* n = engine.subsystem<NavigationWorld>();
  return n ? n->loadBakes() : 0;
}

std::vector<unsigned char> Navigation::meshBytes(const Engine& engine) {
  NavigationWorld* n = engine.subsystem<NavigationWorld>();
  const dtMeshTile* tile = n && n->mesh() ? n->mesh()->getTile(0) : nullptr;
  if (!tile || !tile->data) return {};
  // Copies the bytes, so the result outlives the mesh that owns the tile. install() starts a mesh
  // from a single tile, hence index 0.
  return {tile->data, tile->data + tile->dataSize};
}

bool Navigation::samplePosition(const Engine& engine, glm::vec3 near, float maxDistance, glm::vec3& out) {
  NavigationWorld* n = NavigationWorld::of(engine);
  return n && n->samplePosition(near, maxDistance, out);
}

NavPathStatus Navigation::pathStatus(const Engine& engine, glm::vec3 from, glm::vec3 to) {
  NavigationWorld* n = NavigationWorld::of(engine);
  return n ? n->pathStatus(from, to) : NavPathStatus::Invalid;
}

// ---------------------------------------------------------------------------
// NavigationWorld

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {}

NavigationWorld::~NavigationWorld() {
  // Agents can outlive this world, so each is detached below; otherwise its own destructor would
  // call removeAgent() on a dead object.
  if (pending_.valid()) pending_.wait();
  for (NavMeshAgent* a : agents_) {
    a->navigation_ = nullptr;
    a->index_ = -1;
  }
}

NavigationWorld* NavigationWorld::of(const Engine& engine) {
  return engine.subsystemOrReport<NavigationWorld>("navigation is not installed: agents stay where they are");
}

// Collects triangles and boxes in world space from the active, solid colliders under each surface.
// Shapes other than boxes and meshes add nothing, and the surface's walkable flag applies to all
// it gathers.
nav::Geometry NavigationWorld::gather() const {
  nav::Geometry g;
  for (NavMeshSurface* surface : engine_.world().findComponents<NavMeshSurface>()) {
    bool walk = surface->walkable;
    for (Collider* c : surface->gameObject().getComponentsInChildren<Collider>()) {
      if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
      GameObject o = c->gameObject();
      if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        g.addBox(o.localToWorld(), box->center(), box->size(), walk);
      } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
        if (!mesh->mesh()) continue;
        const TriangleMesh& m = *mesh->mesh();
        // Incomplete triples at the end are ignored: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
          glm::vec3 a = o.transformPoint(m.vertices[m.indices[i]]);
          glm::vec3 b = o.transformPoint(m.vertices[m.indices[i + 1]]);
          glm::vec3 cc = o.transformPoint(m.vertices[m.indices[i + 2]]);
          // Ground meshes are walked from above, whatever their winding.
          if (glm::cross(b - a, cc - a).y < 0.0f) std::swap(b, cc);
          g.addTriangle(a, b, cc, walk);
        }
      }
    }
  }
  return g;
}

// Bakes on the calling thread and installs at once. A failed bake travels on as a tile without
// data plus its error text, which install() logs.
bool NavigationWorld::build(const NavMeshBuildSettings& settings) {
  Built built;
  built.settings = settings;
  built.tile = nav::buildTile(gather(), settings, built.error);
  return install(std::move(built));
}

void NavigationWorld::buildInBackground(const NavMeshBuildSettings& settings) {
  // The finished result of the earlier build is not installed: the assignment below replaces its
  // future.
  if (pending_.valid()) pending_.wait();  // one build at a time
  // gather() runs here, on the calling thread, while the capture is made. The worker then sees
  // just its own copies of the geometry and settings and never reads the scene.
  pending_ = std::async(std::launch::async, [geometry = gather(), settings]() {
    Built built;
    built.settings = settings;
    built.tile = nav::buildTile(geometry, settings, built.error);
    return built;
  });
}

NavigationWorld::Baked NavigationWorld::bake(const nav::Geometry& geometry, const NavMeshBuildSettings& settings) {
  Baked baked;
  const nav::TileData tile = nav::buildTile(geometry, settings, baked.error);
  // The bytes move into a plain vector because a mesh takes ownership of its tile; a kept copy can
  // serve many loads.
  if (tile.data) baked.bytes.assign(tile.data.get(), tile.data.get() + tile.size);
  return baked;
}

// Entries stand in order of age, so the front one goes when the list is full, and the new one is
// last, which buildForLoad() relies on. Dropping an entry whose bake is still running can block
// until it ends, as the last future of a std::async task waits for it.
void NavigationWorld::keep(Kept kept) {
  std::erase_if(kept_, [&](const Kept& k) { return k.settings == kept.settings && k.geometry.same(kept.geometry); });
  if (kept_.size() >= kKeptBakes) kept_.erase(kept_.begin());
  kept_.push_back(std::move(kept));
}

void NavigationWorld::bakeAhead(nav::Geometry geometry, const NavMeshBuildSettings& settings) {
  for (const Kept& k : kept_)
    if (k.settings == settings && k.geometry.same(geometry)) return;  // baked or under way
  Kept kept{std::move(geometry), settings, {}};
  // std::async copies the geometry for its task before it returns, so moving the entry into the
  // list afterwards does not disturb the bake.
  kept.baked = std::async(std::launch::async, &NavigationWorld::bake, kept.geometry, settings).share();
  keep(std::move(kept));
}

// Looks for a kept bake with the same geometry and the current settings, which are those of the
// last mesh installed. A match saves the bake; otherwise one is made here and kept for the next
// load.
bool NavigationWorld::buildForLoad() {
  nav::Geometry geometry = gather();
  auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
    return k.settings == settings_ && k.geometry.same(geometry);
  });
  if (found == kept_.end()) {
    Kept kept{std::move(geometry), settings_, {}};
    // A promise that is already fulfilled gives this bake the same shared future as a background
    // one, so both cases are read the same way below.
    std::promise<Baked> now;
    now.set_value(bake(kept.geometry, settings_));
    ++loadBakes_;
    kept.baked = now.get_future().share();
    keep(std::move(kept));
    found = kept_.end() - 1;
  }
  const Baked& baked = found->baked.get();  // waits for a bake still under way
  Built built;
  built.settings = settings_;
  built.error = baked.error;
  if (!baked.bytes.empty()) {
    // The mesh frees its tile with Detour's allocator, so the copy must come from dtAlloc. The
    // kept bytes stay intact for later loads.
    built.tile.data.reset(static_cast<unsigned char*>(dtAlloc(int(baked.bytes.size()), DT_ALLOC_PERM)));
    if (built.tile.data) {
      std::memcpy(built.tile.data.get(), baked.bytes.data(), baked.bytes.size());
      built.tile.size = int(baked.bytes.size());
    } else {
      built.error = "out of memory";
    }
  }
  return install(std::move(built));
}

void NavigationWorld::beginFrame(Engine&) {
  // Waiting zero seconds only polls, so a frame is not held up by the bake. get() empties the
  // future, so each result is installed once.
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    install(pending_.get());
}

void NavigationWorld::sceneLoaded(Engine&) {
  if (!engine_.world().findComponent<NavMeshSurface>()) {
    clear();
    return;
  }
  buildForLoad();
}

void NavigationWorld::clear() {
  // An index names a slot in the crowd being dropped. The agents stay listed, so the next
  // install() can join them again.
  for (NavMeshAgent* a : agents_) a->index_ = -1;
  crowd_.reset();
  query_.reset();
  mesh_.reset();
}

bool NavigationWorld::install(Built built) {
  // The old mesh goes first, so a failed install leaves no mesh and no agent in a crowd.
  clear();
  if (!built.tile.data) {
    engine_.log().errorf("navigation mesh not built: {}", built.error);
    return false;
  }
  std::unique_ptr<dtNavMesh, FreeMesh> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(built.tile.data.get(), built.tile.size, DT_TILE_FREE_DATA))) {
    engine_.log().error("navigation mesh not built: Detour refused the data");
    return false;
  }
  // Ownership passes only when init() succeeds. Releasing earlier would leak the tile on failure;
  // not releasing would free it twice.
  built.tile.data.release();  // the mesh owns it now
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
  std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes)) || !crowd ||
      !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) {
    engine_.log().error("navigation mesh not built: its query could not start");
    return false;
  }
  // The members are filled once all three parts have started, and before the agents join: join()
  // may call setDestination(), which needs the query, the crowd and the settings.
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  crowd_ = std::move(crowd);
  settings_ = built.settings;
  for (NavMeshAgent* a : agents_) join(*a);
  return true;
}

// Returns 0 and leaves onMesh untouched when nothing is found. The search box is at least
// kVerticalReach high each way: a reach of 0.5 searches 0.5 sideways but 4 up and down.
dtPolyRef NavigationWorld::nearest(glm::vec3 p, float reach, glm::vec3& onMesh) const {
  if (!query_) return 0;
  float center[3], extents[3] = {reach, std::max(reach, kVerticalReach), reach}, found[3];
  copy(center, p);
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, found)) || !ref) return 0;
  onMesh = vec(found);
  return ref;
}

bool NavigationWorld::samplePosition(glm::vec3 near, float maxDistance, glm::vec3& out) const {
  glm::vec3 p;
  // The box reaches further than the distance allowed, so the distance is checked again: with a
  // limit of 1, a point 3 below is found but refused.
  if (!nearest(near, maxDistance, p) || glm::distance(p, near) > maxDistance) return false;
  out = p;
  return true;
}

// A start off the mesh is Invalid, as no walk can begin; a target off the mesh is Partial, as an
// agent may still get near it. With an agent radius of 0.5, both ends are searched within 2
// sideways.
NavPathStatus NavigationWorld::findStatus(glm::vec3 from, glm::vec3 to) const {
  glm::vec3 start, end;
  dtPolyRef a = nearest(from, settings_.agentRadius * 4.0f, start);
  if (!a) return NavPathStatus::Invalid;
  dtPolyRef b = nearest(to, settings_.agentRadius * 4.0f, end);
  if (!b) return NavPathStatus::Partial;
  float s[3], e[3];
  copy(s, start);
  copy(e, end);
  std::vector<dtPolyRef> path(kMaxPath);
  int count = 0;
  dtStatus st = query_->findPath(a, b, s, e, &filter_, path.data(), &count, kMaxPath);
  if (dtStatusFailed(st) || count == 0) return NavPathStatus::Invalid;
  // Detour also succeeds when the goal cannot be reached, with a path to the closest polygon it
  // found, so the last polygon has to be compared with the goal's.
  return path[std::size_t(count - 1)] == b && !dtStatusDetail(st, DT_PARTIAL_RESULT) ? NavPathStatus::Complete
                                                                                   : NavPathStatus::Partial;
}

NavPathStatus NavigationWorld::pathStatus(glm::vec3 from, glm::vec3 to) const { return findStatus(from, to); }

dtCrowdAgentParams NavigationWorld::paramsOf(const NavMeshAgent& a) const {
  dtCrowdAgentParams p{};
  // The crowd was started with this maximum radius, so a larger agent is capped. The ranges below
  // follow the capped value: radius 0.5 gives 6 and 15.
  p.radius = std::min(a.radius, kMaxAgentRadius);
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 3;
  p.separationWeight = 2.0f;
  return p;
}

// Before a mesh exists the agent is just listed; install() joins it later.
void NavigationWorld::addAgent(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
  if (crowd_) join(a);
}

void NavigationWorld::join(NavMeshAgent& a) {
  // The object sits baseOffset above the mesh: at height 3 with an offset of 1, the agent is
  // placed at 2. place() adds the offset back.
  glm::vec3 p = a.gameObject().position() - glm::vec3(0.0f, a.baseOffset, 0.0f);
  float pos[3];
  copy(pos, p);
  dtCrowdAgentParams params = paramsOf(a);
  int index = crowd_->addAgent(pos, &params);
  if (index < 0) {
    engine_.log().warningf("agent \"{}\": the crowd is full", a.gameObject().name());
    return;
  }
  // Detour hands out a slot even when no polygon is near the position. The slot is given back, and
  // the agent stays listed with index -1 for a later mesh or warp.
  if (crowd_->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
    crowd_->removeAgent(index);
    return;  // not on the mesh
  }
  a.index_ = index;
  place(a, *crowd_->getAgent(index));
  // Takes up the walk again after a new mesh or a warp, both of which drop the crowd's own target.
  if (a.hasDestination_ && !a.arrived_ && !a.stopped_) setDestination(a, a.destination_);
}

void NavigationWorld::removeAgent(NavMeshAgent& a) {
  if (crowd_ && a.index_ >= 0) crowd_->removeAgent(a.index_);
  a.index_ = -1;
  std::erase(agents_, &a);
}

bool NavigationWorld::setDestination(NavMeshAgent& a, glm::vec3 target) {
  if (!crowd_ || a.index_ < 0) return false;
  const dtCrowdAgent* ag = crowd_->getAgent(a.index_);
  // The status describes the path to the target itself. A target off the mesh is Partial here,
  // even though the wider search below may still find a point to walk to.
  a.status_ = findStatus(vec(ag->npos), target);
  glm::vec3 onMesh;
  dtPolyRef ref = nearest(target, settings_.agentRadius * 4.0f, onMesh);
  if (!ref) {
    // Far from the mesh: walk to the nearest point a wider search finds.
    ref = nearest(target, 50.0f, onMesh);
    if (!ref) return false;
  }
  // The stopped agent gets its new status now; the request follows from setStopped(false).
  if (a.stopped_) return true;
  float pos[3];
  copy(pos, onMesh);
  return crowd_->requestMoveTarget(a.index_, ref, pos);
}

void NavigationWorld::resetPath(NavMeshAgent& a) {
  if (crowd_ && a.index_ >= 0) crowd_->resetMoveTarget(a.index_);
}

bool NavigationWorld::warp(NavMeshAgent& a, glm::vec3 position) {
  if (!crowd_) return false;
  glm::vec3 onMesh;
  // The lookup comes before any change, so a refused warp leaves both object and agent as they
  // were.
  if (!nearest(position, settings_.agentRadius * 4.0f, onMesh)) return false;
  if (a.index_ >= 0) crowd_->removeAgent(a.index_);
  a.index_ = -1;
  // join() reads the object's position, so the object must be moved first.
  a.gameObject().setPosition(onMesh + glm::vec3(0.0f, a.baseOffset, 0.0f));
  join(a);
  return a.index_ >= 0;
}

bool NavigationWorld::pathPending(const NavMeshAgent& a) const {
  if (!crowd_ || a.index_ < 0) return false;
  unsigned char s = crowd_->getAgent(a.index_)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavigationWorld::remainingDistance(const NavMeshAgent& a) const {
  if (!crowd_ || a.index_ < 0 || !a.hasDestination_ || a.arrived_) return 0.0f;
  const dtCrowdAgent* ag = crowd_->getAgent(a.index_);
  // Until the crowd has a valid path there is no corridor to measure, so the straight line to the
  // destination stands in.
  if (pathPending(a) || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return glm::distance(vec(ag->npos), a.destination_);
  float straight[kMaxPath * 3];
  int count = 0;
  const dtPolyRef* path = ag->corridor.getPath();
  // Measures along the corners to the corridor's own target, which lies on the mesh, not to
  // destination_. From the origin through (3, 0, 0) to (3, 0, 4) the sum is 7, not the direct 5.
  query_->findStraightPath(ag->npos, ag->corridor.getTarget(), path, ag->corridor.getPathCount(), straight, nullptr,
                           nullptr, &count, kMaxPath);
  float total = 0.0f;
  glm::vec3 last = vec(ag->npos);
  for (int i = 0; i < count; ++i) {
    glm::vec3 p = vec(straight + 3 * i);
    total += glm::distance(last, p);
    last = p;
  }
  return total;
}

glm::vec3 NavigationWorld::velocity(const NavMeshAgent& a) const {
  if (!crowd_ || a.index_ < 0) return glm::vec3(0.0f);
  return vec(crowd_->getAgent(a.index_)->vel);
}

void NavigationWorld::place(NavMeshAgent& a, const dtCrowdAgent& ag) {
  GameObject o = a.gameObject();
  o.setPosition(vec(ag.npos) + glm::vec3(0.0f, a.baseOffset, 0.0f));
  glm::vec3 v = vec(ag.vel);
  // Compares the squared ground speed, so below 0.01 units per second the object keeps its heading
  // instead of turning with tiny velocities. A velocity along +x gives 90 degrees, which turns +z
  // onto +x.
  if (a.updateRotation && v.x * v.x + v.z * v.z > 1e-4f)
    o.setRotation(glm::angleAxis(std::atan2(v.x, v.z), glm::vec3(0.0f, 1.0f, 0.0f)));
  // Read back from the object rather than taken from the sum above: physicsStep() compares
  // exactly, and rounding in the transform would otherwise look like a move by the game.
  a.synced_ = o.position();
}

// Takes over the game's changes to positions and parameters first, then moves the crowd, then
// writes the results back to the objects and checks for arrival.
void NavigationWorld::physicsStep(Engine&, float stepSeconds) {
  if (!crowd_ || agents_.empty()) return;
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) {
    if (a->index_ < 0) continue;
    // An object moved by the game takes its agent along.
    if (a->gameObject().position() != a->synced_) {
      // If no mesh is near the new position, warp() refuses and the agent keeps its slot, so
      // place() below brings the object back to it.
      warp(*a, a->gameObject().position() - glm::vec3(0.0f, a->baseOffset, 0.0f));
      if (a->index_ < 0) continue;
    }
    dtCrowdAgentParams p = paramsOf(*a);
    const dtCrowdAgentParams& now = crowd_->getAgent(a->index_)->params;
    if (p.maxSpeed != now.maxSpeed || p.maxAcceleration != now.maxAcceleration || p.radius != now.radius ||
        p.height != now.height)
      crowd_->updateAgentParameters(a->index_, &p);
  }
  crowd_->update(stepSeconds, nullptr);
  for (NavMeshAgent* a : agents_) {
    if (a->index_ < 0) continue;
    place(*a, *crowd_->getAgent(a->index_));
    // Brake in time to stop at the stopping distance.
    glm::vec3 v = vec(crowd_->getAgent(a->index_)->vel);
    // The braking distance is v * v / (2 * a): speed 4 and acceleration 8 need 1 unit, so a
    // stopping distance of 2 drops the target at 3. With no stopping distance, just the 0.05
    // minimum below counts.
    float brake = a->stoppingDistance > 0.0f ? glm::dot(v, v) / (2.0f * std::max(a->acceleration, 0.01f)) : 0.0f;
    if (a->hasDestination_ && !a->arrived_ && !pathPending(*a) &&
        remainingDistance(*a) <= std::max(a->stoppingDistance + brake, 0.05f)) {
      // Stays set until the next setDestination(), so neither join() nor setStopped() sends the
      // agent off again.
      a->arrived_ = true;
      crowd_->resetMoveTarget(a->index_);
    }
  }
}

}  // namespace bg
