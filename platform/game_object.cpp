// GameObject: the checked handle over the world's object data.

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/world_detail.h"

namespace bg {

namespace {
// The name and tag getters return references, so a failed lookup needs a string that outlives the
// call.
const std::string kEmpty;
}

// The silent lookup: null for a handle without a world or an id the world no longer resolves.
// alive() and the parent probes use it because a missing object is an ordinary answer there, not
// an error.
ObjectData* GameObject::data() const {
  if (!world_) return nullptr;
  // An object stays readable through its own disable and destroy moments.
  return world_->data(id_);
}

// Reports a gone object and a handle that never had a world differently. Callers still test for
// null and fall back to a neutral value: zero position, identity rotation, unit scale, empty
// string.
ObjectData* GameObject::checked() const {
  ObjectData* d = data();
  if (!d && world_) world_->reportDeadHandle("use of a destroyed object");
  else if (!d) checkFailed("use of an empty object handle");
  return d;
}

// Hands out the live list, not a copy, so adding or removing components during a walk invalidates
// its iterators.
const std::vector<std::unique_ptr<Component>>* GameObject::componentList() const {
  ObjectData* d = checked();
  return d ? &d->components : nullptr;
}

bool GameObject::alive() const { return data() != nullptr; }

const std::string& GameObject::name() const {
  ObjectData* d = checked();
  return d ? d->name : kEmpty;
}
void GameObject::setName(std::string name) {
  if (ObjectData* d = checked()) d->name = std::move(name);
}
const std::string& GameObject::tag() const {
  ObjectData* d = checked();
  return d ? d->tag : kEmpty;
}
void GameObject::setTag(std::string tag) {
  if (ObjectData* d = checked()) d->tag = std::move(tag);
}
bool GameObject::compareTag(std::string_view tag) const {
  ObjectData* d = checked();
  return d && d->tag == tag;
}
int GameObject::layer() const {
  ObjectData* d = checked();
  return d ? d->layer : 0;
}
void GameObject::setLayer(int layer) {
  if (ObjectData* d = checked()) d->layer = layer;
}

bool GameObject::activeSelf() const {
  ObjectData* d = checked();
  return d && d->activeSelf;
}
bool GameObject::activeInHierarchy() const {
  ObjectData* d = checked();
  return d && d->activeInHierarchy;
}
void GameObject::setActive(bool active) {
  if (checked()) world_->setActive(id_, active);
}

// --- Transform ---------------------------------------------------------------

glm::vec3 GameObject::localPosition() const {
  ObjectData* d = checked();
  return d ? d->local.position : glm::vec3(0.0f);
}
void GameObject::setLocalPosition(glm::vec3 p) {
  if (ObjectData* d = checked()) {
    d->local.position = p;
    // The getters below only ever set `cached` bits, so each setter that writes `local` must
    // finish by telling the world, or the old world values would keep being returned.
    world_->transformChanged(*d);
  }
}
glm::quat GameObject::localRotation() const {
  ObjectData* d = checked();
  return d ? d->local.rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
void GameObject::setLocalRotation(glm::quat q) {
  if (ObjectData* d = checked()) {
    // Kept at unit length because rotation() returns this value as it stands for an object without
    // a parent, and products of rotations drift.
    d->local.rotation = glm::normalize(q);
    world_->transformChanged(*d);
  }
}
glm::vec3 GameObject::localScale() const {
  ObjectData* d = checked();
  return d ? d->local.scale : glm::vec3(1.0f);
}
void GameObject::setLocalScale(glm::vec3 s) {
  if (ObjectData* d = checked()) {
    d->local.scale = s;
    world_->transformChanged(*d);
  }
}
glm::vec3 GameObject::localEulerAngles() const { return quatToEuler(localRotation()); }
void GameObject::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

// The world values are computed through the parents as before and cached
// (ObjectData::cached), so a cached value is the very number a fresh walk
// up the parents would give.
glm::mat4 GameObject::localToWorld() const {
  ObjectData* d = checked();
  if (!d) return glm::mat4(1.0f);
  if (d->cached & ObjectData::kMatrix) return d->worldMatrix;
  const glm::mat4 m = placementMatrix(d->local.position, d->local.rotation, d->local.scale);
  GameObject p(world_, d->parent);
  // Recurses up to the top level, each ancestor filling its own cache on the way. The parent goes
  // on the left: under a parent at x = 10 with scale 2, a child at local x = 1 lands at 10 + 2 * 1
  // = 12.
  d->worldMatrix = p.data() ? p.localToWorld() * m : m;
  d->cached |= ObjectData::kMatrix;
  return d->worldMatrix;
}

// Needs only the parent's matrix, since an object's own rotation and scale don't move its origin.
glm::vec3 GameObject::position() const {
  ObjectData* d = checked();
  if (!d) return glm::vec3(0.0f);
  GameObject p(world_, d->parent);
  if (!p.data()) return d->local.position;
  return glm::vec3(p.localToWorld() * glm::vec4(d->local.position, 1.0f));
}

void GameObject::setPosition(glm::vec3 pos) {
  ObjectData* d = checked();
  if (!d) return;
  GameObject p(world_, d->parent);
  // Undoes the parent's placement: under a parent at x = 10 with scale 2, world x = 14 is stored
  // as (14 - 10) / 2 = 2. The parent's matrix must be invertible, so no ancestor may have a zero
  // scale on an axis.
  d->local.position = p.data() ? glm::vec3(glm::inverse(p.localToWorld()) * glm::vec4(pos, 1.0f)) : pos;
  world_->transformChanged(*d);
}

glm::quat GameObject::rotation() const {
  ObjectData* d = checked();
  if (!d) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (d->cached & ObjectData::kRotation) return d->worldRotation;
  GameObject p(world_, d->parent);
  d->worldRotation = p.data() ? glm::normalize(p.rotation() * d->local.rotation) : d->local.rotation;
  d->cached |= ObjectData::kRotation;
  return d->worldRotation;
}

void GameObject::setRotation(glm::quat q) {
  ObjectData* d = checked();
  if (!d) return;
  GameObject p(world_, d->parent);
  // Takes the parent's turn off the left: with the parent at 90 degrees about y, a wanted 120
  // about y is stored as 30.
  d->local.rotation = glm::normalize(p.data() ? glm::inverse(p.rotation()) * q : q);
  world_->transformChanged(*d);
}

glm::vec3 GameObject::eulerAngles() const { return quatToEuler(rotation()); }
void GameObject::setEulerAngles(glm::vec3 degrees) { setRotation(eulerToQuat(degrees)); }

// Multiplies scales axis by axis up the parents and ignores rotation, so it is exact only while
// the axes line up. A child turned 90 degrees about z under a parent scaled (2, 1, 1) reports 2 on
// x, though its x axis lies along the parent's unscaled y.
glm::vec3 GameObject::lossyScale() const {
  ObjectData* d = checked();
  if (!d) return glm::vec3(1.0f);
  if (d->cached & ObjectData::kScale) return d->worldScale;
  GameObject p(world_, d->parent);
  d->worldScale = p.data() ? p.lossyScale() * d->local.scale : d->local.scale;
  d->cached |= ObjectData::kScale;
  return d->worldScale;
}

glm::vec3 GameObject::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 GameObject::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 GameObject::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void GameObject::translate(glm::vec3 delta, Space space) {
  if (!checked()) return;
  // In Self space the delta is turned but not scaled, so its length is in world units whatever the
  // object's scale; transformPoint() does apply scale.
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void GameObject::rotate(glm::vec3 eulerDegrees, Space space) {
  if (!checked()) return;
  glm::quat r = eulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) setLocalRotation(localRotation() * r);
  else setRotation(r * rotation());
}

glm::vec3 GameObject::transformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 GameObject::inverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

// --- Hierarchy ---------------------------------------------------------------

GameObject GameObject::parent() const {
  ObjectData* d = checked();
  if (!d) return {};
  // Probed with data(), since having no parent is normal at the top level and must not be
  // reported.
  GameObject p(world_, d->parent);
  return p.data() ? p : GameObject();
}

// A top-level object is its own root.
GameObject GameObject::root() const {
  if (!checked()) return {};
  GameObject o = *this;
  for (GameObject p = o.parent(); p.alive(); p = p.parent()) o = p;
  return o;
}

void GameObject::setParent(GameObject parent, bool keepWorld) {
  if (!checked()) return;
  if (parent.world_ && parent.world_ != world_) return;
  // An empty handle means the top level; a dead one is an error, not the top level.
  if (parent.id_.generation != 0 && !parent.alive()) {
    world_->reportDeadHandle("setParent to a destroyed parent");
    return;
  }
  world_->setParent(id_, parent.alive() ? parent.id_ : ObjectId{}, keepWorld);
}

std::size_t GameObject::childCount() const {
  ObjectData* d = checked();
  return d ? d->children.size() : 0;
}

GameObject GameObject::child(std::size_t index) const {
  ObjectData* d = checked();
  if (!d || index >= d->children.size()) return {};
  return GameObject(world_, d->children[index]);
}

// Matches one path segment per level among direct children, inactive ones included: "arm/hand"
// finds "arm", then "hand" below it. The first child of a given name wins and there is no
// backtracking, so a second "arm" is never tried. An empty path gives this object.
GameObject GameObject::findChild(std::string_view path) const {
  if (!checked()) return {};
  GameObject at = *this;
  while (!path.empty() && at.alive()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    GameObject next;
    for (ObjectId c : at.data()->children) {
      GameObject child(world_, c);
      if (child.data() && child.data()->name == part) {
        next = child;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

std::vector<GameObject> GameObject::children() const {
  std::vector<GameObject> out;
  if (ObjectData* d = checked())
    for (ObjectId c : d->children) out.emplace_back(world_, c);
  return out;
}

// Searches the parent's children, or the world's roots at the top level. 0 is also the answer for
// a dead handle.
int GameObject::siblingIndex() const {
  ObjectData* d = checked();
  if (!d) return 0;
  GameObject p = parent();
  std::vector<GameObject> list = p.alive() ? p.children() : world_->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == *this) return int(i);
  return 0;
}

void GameObject::setSiblingIndex(int index) {
  if (checked()) world_->setSiblingIndex(id_, index);
}

// The walk starts at the object itself, so an object counts as its own child.
bool GameObject::isChildOf(GameObject ancestor) const {
  if (!checked()) return false;
  for (GameObject o = *this; o.alive(); o = o.parent())
    if (o == ancestor) return true;
  return false;
}

// --- Components ----------------------------------------------------------------

std::vector<Component*> GameObject::components() const {
  // The list is a copy but the object still owns the components, so a pointer must not be kept
  // beyond its component's life.
  std::vector<Component*> out;
  if (ObjectData* d = checked())
    for (auto& c : d->components) out.push_back(c.get());
  return out;
}

// Walks depth first, parents before children. When `f` returns false the whole walk ends, not just
// that branch; an inactive object that is skipped takes its subtree with it. `f` must not add or
// remove components on the object being visited.
void GameObject::visit(bool includeInactive, const std::function<bool(Component&)>& f) const {
  ObjectData* d = checked();
  if (!d || (!includeInactive && !d->activeInHierarchy)) return;
  std::vector<ObjectId> stack{id_};
  while (!stack.empty()) {
    ObjectId id = stack.back();
    stack.pop_back();
    // The stack holds ids, looked up again here, because `f` may have destroyed an object after it
    // was pushed.
    ObjectData* od = world_->data(id);
    if (!od || od->destroying || (!includeInactive && !od->activeInHierarchy)) continue;
    for (auto& c : od->components)
      if (!f(*c)) return;
    // Pushed in reverse so the first child is popped first: children A and B, with A1 under A, are
    // visited as A, A1, B.
    for (auto it = od->children.rbegin(); it != od->children.rend(); ++it) stack.push_back(*it);
  }
}

// Calls the operation on each component that has it, not just the first. True means some component
// knows the operation, even if its argument could not be converted.
bool GameObject::sendMessage(std::string_view operation, const Arg& arg) const {
  ObjectData* d = data();
  if (!d) {
    if (world_) world_->engine().log().errorf("operation {}: the object is destroyed", operation);
    return false;
  }
  const Log& log = world_->engine().log();
  bool found = false;
  // Components may be added by the call; walk a copy.
  for (Component* c : components()) {
    const Operation* op = findOperation(c->operations(), operation);
    if (!op) continue;
    // Set before the conversion, so a wrong argument logs its own error without "unknown
    // operation" as well.
    found = true;
    auto converted = convertArg(arg, op->kind);
    if (!converted) {
      log.errorf("operation {}.{} on \"{}\" takes {}", c->typeName(), operation, d->name, argKindName(op->kind));
      continue;
    }
    op->invoke(*c, *converted);
    // The call may have destroyed the object, and the copied component pointers with it, so look
    // it up again before going on.
    d = data();
    if (!d) break;
  }
  if (!found) log.errorf("unknown operation {} on \"{}\"", operation, d ? d->name : std::string("?"));
  return found;
}

}  // namespace bg
