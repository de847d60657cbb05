// The world's storage and frame passes.
//
// Sections:
//   1. Slots and creation
//   2. Activation and enabling
//   3. Hierarchy
//   4. Lookups
//   5. Destruction
//   6. Frame passes
//   7. Routines and timed calls

#include "platform/world.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/world_detail.h"

namespace bg {

// One started routine. World holds entries by pointer, so a reference to one stays valid while the
// list grows. Stopping only sets `dead`; endFrame frees the coroutine frames later.
struct World::RoutineEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::uint32_t ownerSlot = 0;
  std::uint32_t ownerGen = 0;
  std::vector<Routine::Handle> stack;  // the running routine and the children it awaits
  Wait::Kind waiting = Wait::Kind::None;
  // Measured on the scaled clock for Seconds and on the real clock for RealSeconds; the other
  // kinds of wait do not use it.
  double until = 0.0;
  int armedFrame = 0;
  bool dead = false;
  // Set while resume is on the call stack for this entry, which keeps endFrame from destroying a
  // coroutine that is still executing.
  bool running = false;
};

struct World::InvokeEntry {
  Component* owner = nullptr;
  std::uint32_t ownerSlot = 0;
  std::uint32_t ownerGen = 0;
  std::function<void()> call;
  double due = 0.0;
  double interval = 0.0;  // 0: once
  int armedFrame = 0;
  bool dead = false;
};

namespace {
// Slack in seconds for clock comparisons, so that a sum which lands a rounding error short of its
// due time still counts as reached.
constexpr double kTimeEpsilon = 1e-9;

// Delays reach the world as floats, and 0.1f is 0.100000001490116...: added to
// the clock it would end a frame late whenever the delay should end on a frame
// boundary (0.1 s at 60 frames a second). A delay that is exactly a float is
// read as the shortest decimal giving that float back (0.1f -> 0.1).
double asWrittenSeconds(double seconds) {
  const float f = float(seconds);
  // A double that no float equals, such as a literal 0.1, is already as written and passes
  // through, as do infinities and NaN.
  if (double(f) != seconds || !std::isfinite(f)) return seconds;
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, f);
  if (ec != std::errc()) return seconds;
  double decimal = seconds;
  std::from_chars(text, end, decimal);
  return decimal;
}
}  // namespace

World::World(Engine& engine) : engine_(engine) {}

// The objects go first, so their destruction moments still find a working world. Coroutine handles
// do not free their frames, so those of any entries left after clear are destroyed by hand.
World::~World() {
  clear();
  for (auto& r : routines_)
    for (auto h : r->stack) h.destroy();
  routines_.clear();
}

double World::scaledTime() const { return engine_.time().timeAsDouble(); }
double World::realTime() const { return engine_.time().realtimeSinceStartup(); }
int World::frame() const { return engine_.time().frameCount(); }

// Outside a BG_DEV build this logs and returns, so callers still have to deal with the bad handle:
// create makes a root object, destroy leaves.
void World::reportDeadHandle(std::string_view what) const {
#ifdef BG_DEV
  checkFailed(what);
#else
  engine_.log().error(what);
#endif
}

// ---------------------------------------------------------------------------
// 1. Slots and creation

ObjectData* World::data(ObjectId id) const {
  // Generation 0 is the empty id. Freeing a slot raises its generation, so an id {7, 3} finds
  // nothing once slot 7 has moved on to 4, even when a new object lives there. An object under
  // destruction is still found, which is why callers test `destroying` themselves.
  if (id.generation == 0 || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  return s.generation == id.generation ? s.data.get() : nullptr;
}

Component* World::componentAt(std::uint32_t slot, std::uint32_t gen) const {
  if (gen == 0 || slot >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[slot];
  return s.generation == gen ? s.component : nullptr;
}

GameObject World::create(std::string name, GameObject parent) {
  std::uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = std::uint32_t(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.data = std::make_unique<ObjectData>();
  slot.data->name = std::move(name);
  ObjectId id{index, slot.generation};
  ++liveObjects_;

  // A parent whose destruction has begun is as dead as its handle says: a child
  // added to it now would be left out of that destruction, alive and unreachable.
  ObjectData* parentData = parent.world() == this ? data(parent.id()) : nullptr;
  if (parentData && parentData->destroying) parentData = nullptr;
  // An empty parent handle is a normal request for a root; one that names a dead or dying object
  // is reported, and the new object becomes a root as well.
  if (!parentData && parent.id().generation != 0) reportDeadHandle("create under a destroyed parent");
  if (parentData) {
    slot.data->parent = parent.id();
    parentData->children.push_back(id);
    slot.data->activeInHierarchy = parentData->activeInHierarchy;
  } else {
    roots_.push_back(id);
    slot.data->activeInHierarchy = true;
  }
  // Objects of a batch are linked into the tree at once, but their components do not wake until
  // the outermost endBatch.
  if (batchDepth_ > 0) {
    slot.data->inBatch = true;
    batchCreated_.push_back(id);
  }
  return GameObject(this, id);
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
  BG_CHECK(batchDepth_ > 0, "endBatch without beginBatch");
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<ObjectId> created;
  created.swap(batchCreated_);
  // All flags are cleared before the first awake, so a hook that activates a later object of the
  // batch, or adds a component to it, takes effect at once.
  for (ObjectId id : created)
    if (ObjectData* d = data(id)) d->inBatch = false;
  // Creation order: parents before their children, as they were built.
  for (ObjectId id : created) {
    ObjectData* d = data(id);
    if (!d || !d->activeInHierarchy) continue;
    for (std::size_t i = 0; i < d->components.size(); ++i) {
      // An awake or enable hook may destroy or deactivate the object or change its component list,
      // so everything is looked up again before each step.
      d = data(id);
      if (!d || !d->activeInHierarchy || i >= d->components.size()) break;
      Component& c = *d->components[i];
      wake(c);
      // The awake may have enabled the component already through setEnabled; testing `live_` keeps
      // onEnable from running twice.
      if (c.enabled_ && !c.live_ && d->activeInHierarchy) enableComponent(c);
    }
  }
}

// Gives the component a slot for checked references, a place in `order_` for the frame passes and
// an entry in each type index built so far. If the owner is gone, the component is dropped.
void World::attach(ObjectId owner, std::unique_ptr<Component> component) {
  ObjectData* d = data(owner);
  if (!d) return;
  std::uint32_t slot;
  if (!freeComponents_.empty()) {
    slot = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    slot = std::uint32_t(components_.size());
    components_.emplace_back();
  }
  Component& c = *component;
  c.world_ = this;
  c.owner_ = owner;
  c.slot_ = slot;
  c.gen_ = components_[slot].generation;
  // Remembering its position lets releaseComponent blank the entry without a search.
  c.order_ = order_.size();
  components_[slot].component = &c;
  order_.push_back(&c);
  for (TypeIndex& index : typeIndexes_)
    if (index.matches(&c)) index.components.push_back(&c);
  d->components.push_back(std::move(component));
  // In a batch the waking is left to endBatch, and on an inactive object to activateTree.
  if (!d->inBatch && d->activeInHierarchy && !d->destroying) {
    wake(c);
    if (c.enabled_ && !c.live_ && componentAt(c.slot_, c.gen_) && d->activeInHierarchy) enableComponent(c);
  }
}

// ---------------------------------------------------------------------------
// 2. Activation and enabling

void World::wake(Component& c) {
  if (c.awoken_) return;
  // Set before the call, so an awake that sets off another activation of its own object does not
  // run again.
  c.awoken_ = true;
  c.awake();
}

// onEnable runs at once, while start waits in the queue for runStarts. `startQueued_` keeps a
// component that is switched off and on before then from being queued twice.
void World::enableComponent(Component& c) {
  c.live_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back({c.slot_, c.gen_});
  }
  c.onEnable();
}

void World::disableComponent(Component& c) {
  // Cleared before the hook, so switching the component off again from inside it does not call
  // onDisable a second time.
  c.live_ = false;
  c.onDisable();
}

void World::setEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  ObjectData* d = data(c.owner_);
  // In these cases only the flag changes. For a batch, endBatch reads it when it wakes the
  // component.
  if (!d || d->inBatch || d->destroying) return;
  if (enabled && d->activeInHierarchy && c.awoken_ && !c.live_) enableComponent(c);
  else if (!enabled && c.live_) disableComponent(c);
}

// Works from the top down: an object's components wake and enable before its children are visited.
// The caller has already checked the object's own flag and its parent.
void World::activateTree(ObjectId id) {
  ObjectData* d = data(id);
  if (!d || d->activeInHierarchy || d->destroying) return;
  d->activeInHierarchy = true;
  // Inside a batch only the activity flags spread; endBatch wakes the components.
  if (!d->inBatch) {
    for (std::size_t i = 0; i < d->components.size(); ++i) {
      d = data(id);
      if (!d || !d->activeInHierarchy || i >= d->components.size()) return;
      Component& c = *d->components[i];
      wake(c);
      if (c.enabled_ && !c.live_ && d->activeInHierarchy) enableComponent(c);
    }
  }
  d = data(id);
  if (!d) return;
  // The list is copied because hooks may move or destroy children. A child with its own flag off
  // stays inactive together with everything under it.
  for (ObjectId child : std::vector<ObjectId>(d->children)) {
    ObjectData* cd = data(child);
    if (cd && cd->activeSelf && data(id) && data(id)->activeInHierarchy) activateTree(child);
  }
}

void World::deactivateTree(ObjectId id) {
  ObjectData* d = data(id);
  if (!d || !d->activeInHierarchy) return;
  // Cleared before any hook runs, so an onDisable that tries to start a routine on this object is
  // refused.
  d->activeInHierarchy = false;
  // Routines end for good here and do not go on when the object is activated again. Timed calls
  // are kept, and runInvokes skips the calls that fall due meanwhile.
  killRoutinesOf(id);
  for (std::size_t i = 0; i < d->components.size(); ++i) {
    d = data(id);
    if (!d || i >= d->components.size()) return;
    Component& c = *d->components[i];
    if (c.live_) disableComponent(c);
  }
  d = data(id);
  if (!d) return;
  for (ObjectId child : std::vector<ObjectId>(d->children)) deactivateTree(child);
}

// Under an inactive parent only the object's own flag changes; activateTree reads it once the
// parent becomes active. An object without a parent counts as having an active one.
void World::setActive(ObjectId id, bool active) {
  ObjectData* d = data(id);
  if (!d || d->activeSelf == active) return;
  d->activeSelf = active;
  ObjectData* p = data(d->parent);
  bool parentActive = p ? p->activeInHierarchy : true;
  if (active && parentActive) activateTree(id);
  else if (!active) deactivateTree(id);
}

// ---------------------------------------------------------------------------
// 3. Hierarchy

std::vector<ObjectId>& World::siblings(const ObjectData& d) {
  if (ObjectData* p = data(d.parent)) return p->children;
  return roots_;
}

void World::setParent(ObjectId id, ObjectId parentId, bool keepWorld) {
  ObjectData* d = data(id);
  if (!d) return;
  ObjectData* p = data(parentId);
  // An empty parent id makes the object a root, but the id of a destroyed parent leaves it where
  // it is.
  if (parentId.generation != 0 && !p) return;
  // No cycles: the new parent may not be the object or one of its children.
  for (ObjectId a = parentId; ObjectData* ad = data(a); a = ad->parent)
    if (a == id) {
      checkFailed(fmt::format("setParent: \"{}\" cannot become a child of its own child", d->name));
      return;
    }
  GameObject self(this, id);
  // These must be read before the move, since afterwards they would be worked out from the new
  // parent.
  glm::vec3 worldPos = self.position();
  glm::quat worldRot = self.rotation();
  glm::vec3 worldScale = self.lossyScale();

  // The object is taken out and added at the end, so setting the same parent again moves it behind
  // its siblings.
  std::erase(siblings(*d), id);
  d->parent = p ? parentId : ObjectId{};
  transformChanged(*d);
  if (p) p->children.push_back(id);
  else roots_.push_back(id);
  // A child of a surviving object survives with it; a new root keeps its own flag.
  if (p) d->keepAcrossLoads = false;

  if (keepWorld) {
    self.setPosition(worldPos);
    self.setRotation(worldRot);
    glm::vec3 parentScale = p ? GameObject(this, parentId).lossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local scale 0.5. No local scale can bring back
    // a world size under a parent axis of 0, so there the world value is stored as it is.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    d->local.scale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      safeDiv(worldScale.z, parentScale.z)};
    transformChanged(*d);
  }
  // The move can change activity without touching the object's own flag, for instance when an
  // active object goes under an inactive parent.
  bool shouldBeActive = d->activeSelf && (p ? p->activeInHierarchy : true);
  if (shouldBeActive && !d->activeInHierarchy) activateTree(id);
  else if (!shouldBeActive && d->activeInHierarchy) deactivateTree(id);
}

void World::transformChanged(ObjectData& d) {
  // Nothing cached here means nothing cached below: a child's values are made
  // from its parent's, which are cached on the way.
  if (d.cached == 0) return;
  d.cached = 0;
  for (ObjectId c : d.children)
    if (ObjectData* cd = data(c)) transformChanged(*cd);
}

// The index counts positions after the object has been taken out: moving A to 1 in A, B, C gives
// B, A, C. A negative index means the front, one past the end means the back.
void World::setSiblingIndex(ObjectId id, int index) {
  ObjectData* d = data(id);
  if (!d) return;
  auto& list = siblings(*d);
  std::erase(list, id);
  std::size_t at = std::min<std::size_t>(std::size_t(std::max(index, 0)), list.size());
  list.insert(list.begin() + std::ptrdiff_t(at), id);
}

// ---------------------------------------------------------------------------
// 4. Lookups

namespace {
// Visits parents before children and passes over whole subtrees that are being destroyed or,
// unless asked for, inactive. `pred` returns false to end the search, and the shared `stop`
// carries that up through the recursion. The lists are walked in place, so `pred` must not change
// the hierarchy.
template <class Pred>
void walk(const World& w, const std::vector<ObjectId>& ids, bool includeInactive, Pred&& pred, bool& stop) {
  for (ObjectId id : ids) {
    if (stop) return;
    ObjectData* d = worldDetail(w).data(id);
    if (!d || d->destroying) continue;
    if (!includeInactive && !d->activeInHierarchy) continue;
    if (!pred(id, *d)) {
      stop = true;
      return;
    }
    walk(w, d->children, includeInactive, pred, stop);
  }
}

// The first active object, in hierarchy order, that `matches` takes.
template <class Matches>
GameObject firstActive(const World& w, const std::vector<ObjectId>& roots, Matches&& matches) {
  GameObject found;
  bool stop = false;
  walk(w, roots, false, [&](ObjectId id, const ObjectData& d) {
    if (!matches(d)) return true;
    found = GameObject(const_cast<World*>(&w), id);
    return false;
  }, stop);
  return found;
}
}  // namespace

GameObject World::find(std::string_view name) const {
  return firstActive(*this, roots_, [&](const ObjectData& d) { return d.name == name; });
}

std::vector<GameObject> World::findAllByName(std::string_view name, bool includeInactive) const {
  std::vector<GameObject> out;
  bool stop = false;
  walk(*this, roots_, includeInactive, [&](ObjectId id, const ObjectData& d) {
    if (d.name == name) out.emplace_back(const_cast<World*>(this), id);
    return true;
  }, stop);
  return out;
}

GameObject World::findWithTag(std::string_view tag) const {
  return firstActive(*this, roots_, [&](const ObjectData& d) { return d.tag == tag; });
}

std::vector<GameObject> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject> out;
  bool stop = false;
  walk(*this, roots_, false, [&](ObjectId id, const ObjectData& d) {
    if (d.tag == tag) out.emplace_back(const_cast<World*>(this), id);
    return true;
  }, stop);
  return out;
}

std::vector<GameObject> World::roots() const {
  std::vector<GameObject> out;
  for (ObjectId id : roots_)
    if (ObjectData* d = data(id); d && !d->destroying) out.emplace_back(const_cast<World*>(this), id);
  return out;
}

// ---------------------------------------------------------------------------
// 5. Destruction

void World::destroy(GameObject object, float delaySeconds) {
  if (object.world() != this || !data(object.id())) {
    reportDeadHandle("destroy of a destroyed or empty object");
    return;
  }
  pendingDestroy_.push_back({object.id(), scaledTime() + std::max(0.0, asWrittenSeconds(delaySeconds))});
}

void World::collectTree(ObjectId id, std::vector<ObjectId>& out) const {
  ObjectData* d = data(id);
  if (!d) return;
  out.push_back(id);
  for (ObjectId child : d->children) collectTree(child, out);
}

void World::releaseComponent(Component& c) {
  stopRoutines(c);
  cancelInvokes(c);
  ComponentSlot& s = components_[c.slot_];
  s.component = nullptr;
  // The new generation makes references still waiting in the start queue, routines and timed calls
  // go stale. 0 is skipped on overflow because it marks an empty reference.
  if (++s.generation == 0) s.generation = 1;
  freeComponents_.push_back(c.slot_);
  // The entry is blanked, not erased, because a frame pass may be stepping through `order_` by
  // index. endFrame closes the gaps.
  if (c.order_ < order_.size() && order_[c.order_] == &c) {
    order_[c.order_] = nullptr;
    orderHasHoles_ = true;
  }
  for (TypeIndex& index : typeIndexes_) std::erase(index.components, &c);
}

// The first lookup of a type scans all components; after that, attach and releaseComponent keep
// its list current. Disabled components and those of inactive objects are in it, so callers filter
// for themselves.
const std::vector<Component*>& World::typeIndex(std::type_index type, bool (*matches)(const Component*)) const {
  for (const TypeIndex& index : typeIndexes_)
    if (index.type == type) return index.components;
  TypeIndex index{type, matches, {}};
  for (Component* c : order_)
    if (c && matches(c)) index.components.push_back(c);
  typeIndexes_.push_back(std::move(index));
  return typeIndexes_.back().components;
}

void World::destroyNow(GameObject object) {
  if (object.world() != this) return;
  ObjectData* top = data(object.id());
  // A hook that destroys an object already being destroyed ends here, which stops the recursion.
  if (!top || top->destroying) return;

  std::vector<ObjectId> tree;
  collectTree(object.id(), tree);
  // Marked before any hook runs, so that during the hooks lookups pass the tree over, create
  // refuses it as a parent, and components attached to it do not wake.
  for (ObjectId id : tree) data(id)->destroying = true;

  // Disable moments for the whole tree, then destroy moments, parents first.
  // A moment may destroy an ancestor at once, which ends part of this tree
  // before this call gets to it: objects already gone are skipped.
  for (ObjectId id : tree) {
    ObjectData* d = data(id);
    if (!d) continue;
    killRoutinesOf(id);
    for (std::size_t i = 0; i < d->components.size(); ++i)
      if (d->components[i]->live_) disableComponent(*d->components[i]);
    d->activeInHierarchy = false;
  }
  for (ObjectId id : tree) {
    ObjectData* d = data(id);
    if (!d) continue;
    // A component that never woke gets no onDestroy. The loop goes by index because a hook may
    // attach more components.
    for (std::size_t i = 0; i < d->components.size(); ++i)
      if (d->components[i]->awoken_) d->components[i]->onDestroy();
  }

  // Only the top is unlinked; the child lists below it go away with their owners.
  if (ObjectData* d = data(object.id())) std::erase(siblings(*d), object.id());
  for (ObjectId id : tree) {
    ObjectSlot& slot = objects_[id.index];
    if (slot.generation != id.generation || !slot.data) continue;
    for (auto& c : slot.data->components) releaseComponent(*c);
    // The storage waits in the graveyard until endFrame, because a hook of one of these components
    // may be the very code that asked for the destruction.
    graveyard_.push_back(std::move(slot.data));
    if (++slot.generation == 0) slot.generation = 1;
    freeObjects_.push_back(id.index);
    --liveObjects_;
  }
}

// Takes every root that exists at the call, including those marked to survive a scene change.
void World::clear() {
  for (ObjectId id : std::vector<ObjectId>(roots_)) destroyNow(GameObject(this, id));
  pendingDestroy_.clear();
  endFrame();
}

// The mark goes on the topmost ancestor, so its whole tree survives. setParent removes it when
// that object is later put under another parent.
void World::keepAcrossLoads(GameObject object) {
  ObjectData* d = object.world() == this ? data(object.id()) : nullptr;
  if (!d) return;
  // Only a top object can survive on its own: take the top of the chain.
  ObjectId id = object.id();
  while (ObjectData* p = data(data(id)->parent)) {
    (void)p;
    id = data(id)->parent;
  }
  data(id)->keepAcrossLoads = true;
}

void World::unloadScene() {
  for (ObjectId id : std::vector<ObjectId>(roots_)) {
    ObjectData* d = data(id);
    if (d && !d->keepAcrossLoads) destroyNow(GameObject(this, id));
  }
  // Delayed destructions of surviving objects stay queued and still happen in time.
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return !data(p.id); });
  endFrame();
}

// ---------------------------------------------------------------------------
// 6. Frame passes

void World::runStarts() {
  // Components enabled by a start run theirs in the same pass.
  while (!startQueue_.empty()) {
    std::vector<SlotRef> due;
    // Taken over as a whole, because a start may enable other components and so add to the queue
    // during the loop.
    due.swap(startQueue_);
    for (const SlotRef& r : due) {
      Component* c = componentAt(r.slot, r.gen);
      if (!c) continue;
      // Cleared even if start does not run now, so a component disabled before its first start is
      // queued again when it is next enabled.
      c->startQueued_ = false;
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

// Runs one hook on each live, started component in the order they were attached. The count is
// fixed beforehand, so components attached during the pass wait for the next one, and access by
// index allows `order_` to grow. The tests are made just before each call, so one disabled earlier
// in the pass is left out.
#define BG_RUN_HOOK(hookFlag, call)                                   \
  for (std::size_t i = 0, n = order_.size(); i < n; ++i) {            \
    Component* c = order_[i];                                         \
    if (c && c->live_ && c->started_ && !(c->skipped_ & (hookFlag))) \
      c->call();                                                      \
  }

void World::runFixedUpdate() { BG_RUN_HOOK(Component::kFixedUpdate, fixedUpdate) }
void World::runUpdate() { BG_RUN_HOOK(Component::kUpdate, update) }
void World::runLateUpdate() { BG_RUN_HOOK(Component::kLateUpdate, lateUpdate) }
void World::runGui() { BG_RUN_HOOK(Component::kGui, onGui) }

#undef BG_RUN_HOOK

void World::endFrame() {
  const double now = scaledTime();
  // Due destructions; ones added by destruction moments wait for the next frame.
  std::vector<PendingDestroy> due;
  // Due entries leave the queue before any hook runs, because a hook may call destroy and so add
  // to the list.
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
    if (p.due > now + kTimeEpsilon) return false;
    due.push_back(p);
    return true;
  });
  for (const PendingDestroy& p : due)
    if (data(p.id)) destroyNow(GameObject(this, p.id));

  // An entry still running is kept for a later endFrame, since this can be reached from inside a
  // routine, for instance through unloadScene.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
    if (!r->dead || r->running) return false;
    for (auto h : r->stack) h.destroy();
    return true;
  });
  std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->dead; });
  graveyard_.clear();

  if (orderHasHoles_) {
    std::erase(order_, nullptr);
    // Each component must know its new position, or releaseComponent would no longer find it
    // there.
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->order_ = i;
    orderHasHoles_ = false;
  }
}

// ---------------------------------------------------------------------------
// 7. Routines and timed calls

bool World::ownerAlive(const RoutineEntry& e) const { return componentAt(e.ownerSlot, e.ownerGen) == e.owner; }

// Runs the routine up to its first wait before returning, so a short one may already be finished
// when the caller gets its id. Stopping by such an id does nothing.
RoutineId World::startRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  ObjectData* d = data(owner.owner_);
  if (!d || !d->activeInHierarchy || d->destroying) {
    engine_.log().warningf("routine not started: object \"{}\" is inactive", d ? d->name : std::string("?"));
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = &owner;
  entry->ownerSlot = owner.slot_;
  entry->ownerGen = owner.gen_;
  entry->stack.push_back(routine.release());
  // Refers to the entry itself and not to its place in the list, since the routine may start
  // others and make the list grow.
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  resume(e);
  return RoutineId{e.id};
}

void World::resume(RoutineEntry& e) {
  e.running = true;
  while (!e.dead && !e.stack.empty()) {
    Routine::Handle top = e.stack.back();
    top.promise().wait = Wait{};
    top.resume();
    // The routine was stopped while it ran, perhaps by its own code. Its frames stay on the stack
    // for endFrame to destroy.
    if (e.dead) break;
    if (top.done()) {
      top.destroy();
      e.stack.pop_back();
      continue;  // the parent goes on at once
    }
    Wait w = top.promise().wait;
    if (w.kind == Wait::Kind::Child) {
      // Taking the handle out of the promise leaves this stack as its only holder, so the child is
      // not destroyed twice.
      Routine::Handle child = std::exchange(top.promise().child, {});
      if (child) e.stack.push_back(child);
      continue;  // the child starts at once
    }
    e.waiting = w.kind;
    e.armedFrame = frame();
    if (w.kind == Wait::Kind::Seconds) e.until = scaledTime() + asWrittenSeconds(w.duration);
    else if (w.kind == Wait::Kind::RealSeconds) e.until = realTime() + asWrittenSeconds(w.duration);
    break;
  }
  e.running = false;
  if (e.stack.empty()) e.dead = true;
}

void World::runRoutines() {
  const int f = frame();
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead || e.running) continue;
    if (!ownerAlive(e)) {
      e.dead = true;
      continue;
    }
    // A wait set in this frame cannot end in it, so even a wait of 0 seconds lasts until the next
    // frame.
    if (e.armedFrame >= f) continue;
    bool due = false;
    switch (e.waiting) {
      case Wait::Kind::NextFrame: due = true; break;
      case Wait::Kind::Seconds: due = scaledTime() + kTimeEpsilon >= e.until; break;
      case Wait::Kind::RealSeconds: due = realTime() + kTimeEpsilon >= e.until; break;
      // Waits for the end of the frame are left to runEndOfFrameRoutines.
      default: break;
    }
    if (due) resume(e);
  }
}

// There is no test of the armed frame here: a routine that began this wait earlier in the frame
// goes on in the same frame. If it waits for the end of the frame again, it is not met twice,
// since the pass visits each entry once.
void World::runEndOfFrameRoutines() {
  for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead || e.running || e.waiting != Wait::Kind::EndOfFrame) continue;
    if (!ownerAlive(e)) {
      e.dead = true;
      continue;
    }
    resume(e);
  }
}

void World::stopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id.value) r->dead = true;
}

void World::stopRoutines(const Component& owner) {
  // The generation is compared too, because a later component may be placed at the address of a
  // destroyed one.
  for (auto& r : routines_)
    if (r->owner == &owner && r->ownerGen == owner.gen_) r->dead = true;
}

void World::killRoutinesOf(ObjectId id) {
  // ownerAlive has to come before `owner_` is read, since the owner's memory may already be freed.
  for (auto& r : routines_)
    if (!r->dead && r->owner && ownerAlive(*r) && r->owner->owner_ == id) r->dead = true;
}

// The first call comes in a later frame at the earliest, even with delay 0. An interval of 0 or
// less makes it a single call.
void World::addInvoke(Component& owner, std::function<void()> call, double delay, double interval) {
  auto e = std::make_unique<InvokeEntry>();
  e->owner = &owner;
  e->ownerSlot = owner.slot_;
  e->ownerGen = owner.gen_;
  e->call = std::move(call);
  e->due = scaledTime() + std::max(0.0, asWrittenSeconds(delay));
  e->interval = std::max(0.0, asWrittenSeconds(interval));
  e->armedFrame = frame();
  invokes_.push_back(std::move(e));
}

void World::cancelInvokes(const Component& owner) {
  for (auto& e : invokes_)
    if (e->owner == &owner && e->ownerGen == owner.gen_) e->dead = true;
}

// A single call is marked dead before it runs, so from inside it this no longer counts it.
bool World::invoking(const Component& owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const std::unique_ptr<InvokeEntry>& e) {
    return !e->dead && e->owner == &owner && e->ownerGen == owner.gen_;
  });
}

void World::runInvokes() {
  const int f = frame();
  for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
    InvokeEntry& e = *invokes_[i];
    if (e.dead || e.armedFrame >= f) continue;
    if (componentAt(e.ownerSlot, e.ownerGen) != e.owner) {
      e.dead = true;
      continue;
    }
    if (scaledTime() + kTimeEpsilon < e.due) continue;
    // Calls of an inactive object are skipped; a repeating call keeps its rhythm.
    bool active = e.owner->gameObject().activeInHierarchy();
    // The next time is counted from the last due time and not from now: due at 1.0 with interval
    // 0.5 but run at 1.01, it is next due at 1.5. After a long frame, missed calls are made up one
    // per pass. A single call that falls due while its object is inactive is lost.
    if (e.interval > 0.0) e.due += e.interval;
    else e.dead = true;
    if (active) {
      auto call = e.call;  // the call may add invokes and move the list
      call();
    }
  }
}

}  // namespace bg
