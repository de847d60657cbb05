// The 3D components and the Bullet world that moves them.
//
// Sections:
//   1. The library's terms    collision groups, conversions, drag, triangles
//   2. Rigidbody
//   3. Colliders              the base, sphere, box and mesh colliders
//   4. Physics3D              gravity and the ray query
//   5. Physics3DWorld bodies  bodies joining and leaving, mass and damping
//   6. Physics3DWorld colliders  shapes, own objects and compounds
//   7. Physics3DWorld step    syncing poses, stepping, contacts, the raycast

#include "platform/physics/physics3d.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics3d_world.h"
#include "platform/world_detail.h"

namespace bg {

namespace {

// ---------------------------------------------------------------------------
// 1. The library's terms

// Collision groups: who may meet whom. Static and kinematic colliders only
// meet moving bodies and triggers: nothing pushes them, so their pairs with
// each other would cost checks and report nothing.
enum Group : int {
  kDynamicGroup = 1,
  kStaticGroup = 2,
  kKinematicGroup = 4,
  // Triggers are split by whether they move: one on a body can run into static colliders and so
  // has to be paired with them, while a trigger without a body is not.
  kStaticTriggerGroup = 16,
  kBodyTriggerGroup = 32,
  kAllGroups = -1,
};
constexpr int kTriggerGroups = kStaticTriggerGroup | kBodyTriggerGroup;

// Bullet pairs two objects when each one's mask holds the other's group, so a change here has to
// be made on both sides. Static (2) has mask 1 | 32 = 33: against a static trigger (16), 33 & 16
// is 0 and no pair forms; against a body trigger (32), 33 & 32 is set, and that trigger's mask
// accepts group 2 in return.
int maskOf(int group) {
  switch (group) {
    case kDynamicGroup: return kAllGroups;
    case kStaticGroup: return kDynamicGroup | kBodyTriggerGroup;
    case kKinematicGroup: return kDynamicGroup | kTriggerGroups;
    case kStaticTriggerGroup: return kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
    default: return kAllGroups;  // triggers on bodies meet everything
  }
}

// What a collision object's user pointer is.
enum UserKind : int { kBodyObject = 1, kColliderObject = 2 };

// Distance under which two shapes count as touching.
constexpr float kTouchDistance = 0.01f;
// The games' steps, for converting drag into Bullet's damping.
constexpr float kStep = 0.02f;

btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's quaternion constructor takes w last and glm's takes it first, so the two directions
// list the parts in different orders.
btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat fromBt(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
// The pose's scale is dropped, as a btTransform holds rotation and position only; createCollider
// works scale into the shapes instead.
btTransform toBt(const physics::Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

// Drag as the games know it (v *= 1 / (1 + drag * dt) per step) in Bullet's terms
// (v *= (1 - damping)^dt).
btScalar damping(float drag) {
  // Solves (1 - damping)^kStep = 1 / (1 + drag * kStep) for damping. Drag 0 gives 0; drag 1 gives
  // 1 - 1.02^-50, about 0.63, and one step of 0.02 s then multiplies the velocity by 1 / 1.02. At
  // another step length the loss per second stays the same.
  return btScalar(1.0 - std::pow(1.0 + double(drag) * kStep, -1.0 / kStep));
}

// Tells a component that leaves by itself from an object that goes away: true while the object is
// alive, active and not marked for destruction. removeBody uses it to decide whether the body's
// colliders carry on as static ones.
bool staying(GameObject o) {
  if (!o.alive() || !o.activeInHierarchy()) return false;
  const ObjectData* d = worldDetail(*o.world()).data(o.id());
  return d && !d->destroying;
}

// The triangles of a mesh as Bullet reads them; kept alive with the shape.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
  // The array stores pointers into the two vectors, not copies, so both must be filled before it
  // is set up and must not grow afterwards. Vertices stay unscaled here, since the shape applies
  // the scale.
  explicit MeshData(const TriangleMesh& mesh) {
    vertices.reserve(mesh.vertices.size() * 3);
    for (glm::vec3 v : mesh.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    indices.assign(mesh.indices.begin(), mesh.indices.end());
    btIndexedMesh part;
    // Whole triangles only: 7 indices give 2 triangles and the last index is ignored.
    part.m_numTriangles = int(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(part, PHY_INTEGER);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// 2. Rigidbody

Rigidbody::Rigidbody() = default;

// A copy takes the settings, never this body's place in the world.
Rigidbody::Rigidbody(const Rigidbody& o) : Component(o), settings_(o.settings_) {}

// After onDisable body_ is already 0, so a body that was disabled first is not removed twice.
Rigidbody::~Rigidbody() {
  if (physics_ && body_) physics_->removeBody(*this);
}

// With no 3D world installed physics_ stays null and body_ stays 0; the setters then just store
// their values.
void Rigidbody::onEnable() {
  physics_ = Physics3DWorld::of(engine());
  if (physics_) physics_->addBody(*this);
}

void Rigidbody::onDisable() {
  if (physics_ && body_) physics_->removeBody(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
  if (settings_.kinematic == kinematic) return;
  settings_.kinematic = kinematic;
  // A nonzero body_ implies that physics_ is set, because addBody is what hands out the id. The
  // other setters rely on this too.
  if (body_) physics_->updateBody(*this);
}

// While in the world the live value is Bullet's; outside it the stored setting answers. removeBody
// copies the live velocities back into the settings, so they survive disabling and enabling again.
glm::vec3 Rigidbody::velocity() const { return body_ ? fromBt(physics_->btBodyOf(body_)->getLinearVelocity()) : settings_.velocity; }

void Rigidbody::setVelocity(glm::vec3 v) {
  settings_.velocity = v;
  if (body_ && !settings_.kinematic) {
    // Frozen axes stay frozen whoever sets the velocity.
    btRigidBody& b = *physics_->btBodyOf(body_);
    // The linear factor is 0 on frozen axes and 1 on the others: with Y frozen, (2, 3, 0) becomes
    // (2, 0, 0).
    b.setLinearVelocity(toBt(v) * b.getLinearFactor());
    // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
    // it.
    b.activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? fromBt(physics_->btBodyOf(body_)->getAngularVelocity()) : settings_.angularVelocity; }

void Rigidbody::setAngularVelocity(glm::vec3 w) {
  settings_.angularVelocity = w;
  if (body_ && !settings_.kinematic) {
    btRigidBody& b = *physics_->btBodyOf(body_);
    // Passed on without conversion, so the value is in radians per second, as Bullet has it.
    b.setAngularVelocity(toBt(w) * b.getAngularFactor());
    b.activate(true);
  }
}

void Rigidbody::setMass(float mass) {
  // Bullet reads mass 0 as an immovable body, and addForce divides by the mass, so it is kept
  // above zero.
  settings_.mass = std::max(mass, 1e-4f);
  if (body_) physics_->updateBody(*this);
}

void Rigidbody::setDrag(float drag) {
  settings_.drag = std::max(drag, 0.0f);
  // Bullet sets both dampings in one call, so the angular one is passed again unchanged. Damping
  // depends on neither shape nor group, which spares the full updateBody.
  if (body_) physics_->btBodyOf(body_)->setDamping(damping(settings_.drag), damping(settings_.angularDrag));
}

void Rigidbody::setAngularDrag(float drag) {
  settings_.angularDrag = std::max(drag, 0.0f);
  if (body_) physics_->btBodyOf(body_)->setDamping(damping(settings_.drag), damping(settings_.angularDrag));
}

void Rigidbody::setUseGravity(bool use) {
  if (settings_.useGravity == use) return;
  settings_.useGravity = use;
  if (body_) physics_->updateBody(*this);
}

void Rigidbody::setConstraints(std::uint32_t constraints) {
  settings_.constraints = constraints;
  if (body_) physics_->updateBody(*this);
}

void Rigidbody::setSleepingAllowed(bool allowed) {
  if (settings_.sleepingAllowed == allowed) return;
  settings_.sleepingAllowed = allowed;
  if (body_) physics_->updateBody(*this);
}

// The continuous kinds act over the next step and the instant kinds change the velocity at once.
// An impulse of 10 on a mass of 2 adds 5 to the velocity; a velocity change of 10 adds 10 whatever
// the mass.
void Rigidbody::addForce(glm::vec3 f, ForceMode3D mode) {
  if (settings_.kinematic) return;
  if (!body_) {
    // Not in a world yet: the instant kinds still count.
    if (mode == ForceMode3D::Impulse) settings_.velocity += f / settings_.mass;
    if (mode == ForceMode3D::VelocityChange) settings_.velocity += f;
    // Force and Acceleration need a step to act over, so outside a world they are dropped.
    return;
  }
  btRigidBody& b = *physics_->btBodyOf(body_);
  switch (mode) {
    case ForceMode3D::Force: b.applyCentralForce(toBt(f)); break;
    case ForceMode3D::Acceleration: b.applyCentralForce(toBt(f * settings_.mass)); break;
    case ForceMode3D::Impulse: b.applyCentralImpulse(toBt(f)); break;
    // Bullet's force and impulse calls apply the linear factor themselves; setting the velocity
    // directly does not, so frozen axes are masked by hand here.
    case ForceMode3D::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + b.getLinearFactor() * toBt(f)); break;
  }
  b.activate(true);
}

// Has no effect on a kinematic body or outside a world; unlike addForce, nothing is kept for
// later.
void Rigidbody::addTorque(glm::vec3 t, ForceMode3D mode) {
  if (settings_.kinematic || !body_) return;
  btRigidBody& b = *physics_->btBodyOf(body_);
  switch (mode) {
    case ForceMode3D::Force: b.applyTorque(toBt(t)); break;
    case ForceMode3D::Acceleration: b.applyTorque(toBt(t * settings_.mass)); break;
    case ForceMode3D::Impulse: b.applyTorqueImpulse(toBt(t)); break;
    // As in addForce, the direct write has to mask the frozen axes itself.
    case ForceMode3D::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + b.getAngularFactor() * toBt(t)); break;
  }
  b.activate(true);
}

// Moves the object now; the Bullet body follows in the next step's syncToWorld. The contact points
// of the old place are dropped, so they cannot push the body at the new one.
void Rigidbody::teleport(glm::vec3 position) {
  gameObject().setPosition(position);
  if (physics_ && body_) physics_->dropContactPoints(*this);
}

// ---------------------------------------------------------------------------
// 3. Colliders

Collider::Collider() = default;

// A copy takes the settings, never this collider's place in the world.
Collider::Collider(const Collider& o) : Component(o), settings_(o.settings_) {}
Collider::~Collider() { leaveWorld(); }

// May be called repeatedly: destroyCollider sets shape_ to 0, so onDisable followed by the
// destructors removes the collider once.
void Collider::leaveWorld() {
  if (physics_ && shape_) physics_->removeCollider(*this);
}

void Collider::onEnable() {
  physics_ = Physics3DWorld::of(engine());
  if (physics_) physics_->addCollider(*this);
}

void Collider::onDisable() { leaveWorld(); }

// A collider that is disabled or on an inactive object just keeps the new setting; onEnable builds
// the shape from it later.
void Collider::refresh() {
  if (physics_ && isActiveAndEnabled()) physics_->rebuildCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  // Trigger and solid colliders are built differently: under a body, a solid is a child of the
  // compound while a trigger has its own object. Changing over therefore takes a full rebuild,
  // which is skipped when the value is the same.
  if (settings_.trigger == trigger) return;
  settings_.trigger = trigger;
  refresh();
}

void Collider::setCenter(glm::vec3 center) {
  settings_.center = center;
  refresh();
}

void Collider::setFriction(float friction) {
  settings_.friction = friction;
  refresh();
}

void Collider::setBounciness(float bounciness) {
  settings_.bounciness = bounciness;
  refresh();
}

Rigidbody* Collider::attachedRigidbody() const { return rigidbody_; }

// Uses the object's transform as it is now, not as it was at the last step. Without a shape, as
// when disabled, the result is a default Bounds.
Bounds Collider::bounds() const {
  if (!shape_) return {};
  physics::Pose pose = physics::poseOf(gameObject());
  btTransform t = toBt(pose);
  // The center is in the object's local space, so it is scaled first and then rotated. Unrotated
  // at (5, 0, 0) with scale 2, a center of (1, 0, 0) puts the shape at (7, 0, 0).
  t.setOrigin(t.getOrigin() + t.getBasis() * toBt(settings_.center * pose.scale));
  btVector3 lo, hi;
  physics_->btShapeOf(shape_)->getAabb(t, lo, hi);
  // The midpoint of the box and its full edge lengths, not half of them.
  return {fromBt((lo + hi) * 0.5f), fromBt(hi - lo)};
}

void SphereCollider::setRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  refresh();
}

void BoxCollider::setSize(glm::vec3 size) {
  size_ = glm::max(size, glm::vec3(0.0f));
  refresh();
}

// Leaving has to happen here and not just in the base destructor: by then the mesh data would
// already be destroyed while the shape still points into it, and destroyCollider's cast to
// MeshCollider would fail.
MeshCollider::~MeshCollider() { leaveWorld(); }

// A null mesh is allowed: the rebuild then makes no shape, and the collider stays out of the world
// until it is given one.
void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
  meshSettings_.mesh = std::move(mesh);
  meshData_.reset();
  refresh();
}

// Decides the shape of a static mesh collider only; one that belongs to a body becomes a convex
// hull either way.
void MeshCollider::setConvex(bool convex) {
  meshSettings_.convex = convex;
  refresh();
}

// ---------------------------------------------------------------------------
// 4. Physics3D

glm::vec3 Physics3D::gravity(const Engine& engine) { return engine.gravity3d(); }
// The engine holds the value, so this works without a physics world. A running world notices the
// difference in applyGravity.
void Physics3D::setGravity(Engine& engine, glm::vec3 g) { engine.setGravity3d(g); }

// Without a world the result is false and hit is left untouched.
bool Physics3D::raycast(const Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
  Physics3DWorld* w = Physics3DWorld::of(engine);
  return w && w->raycast(ray, hit, maxDistance, hitTriggers);
}

// ---------------------------------------------------------------------------
// 5. Physics3DWorld bodies

Physics3DWorld::Physics3DWorld(Engine& engine)
    : engine_(engine),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      gravity_(engine.gravity3d()) {
  // applyGravity returns early while gravity_ equals the engine's value, so the starting gravity
  // has to be handed to Bullet here.
  world_->setGravity(toBt(gravity_));
  // Static colliders get their boxes updated when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
}

Physics3DWorld::~Physics3DWorld() {
  // Components that outlive the world (none in a normal shutdown) let it go.
  for (ColliderEntry& e : std::vector<ColliderEntry>(colliders_)) removeCollider(*e.collider);
  // Bodies go after the colliders, so removeBody finds none attached and builds no static
  // replacements. The pointers are gathered first because removeBody erases from bodies_.
  std::vector<Rigidbody*> all;
  for (auto& e : bodies_) all.push_back(e->body);
  for (Rigidbody* rb : all) removeBody(*rb);
}

Physics3DWorld* Physics3DWorld::of(const Engine& engine) {
  return engine.subsystemOrReport<Physics3DWorld>("3D physics is not installed: its components stay inert");
}

// Goes through Bullet's user pointer, so no search of bodies_ is needed. Null for a body outside
// the world.
Physics3DWorld::BodyEntry* Physics3DWorld::entry(const Rigidbody& body) {
  return body.body_ ? static_cast<BodyEntry*>(btBodyOf(body.body_)->getUserPointer()) : nullptr;
}

// The body starts with an empty compound; attachColliders fills it at the end. Colliders enabled
// later find the body by themselves in createCollider.
void Physics3DWorld::addBody(Rigidbody& rb) {
  if (rb.body_) return;
  physics::Pose pose = physics::poseOf(rb.gameObject());
  BodyParts parts;
  parts.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rb.settings_.mass, nullptr, parts.compound.get());
  info.m_startWorldTransform = toBt(pose);
  parts.body = std::make_unique<btRigidBody>(info);
  rb.body_ = bodyParts_.add(std::move(parts));
  // Each entry is allocated on its own because Bullet keeps a raw pointer to it; entries stored
  // directly in the vector would move when it grows.
  auto owned = std::make_unique<BodyEntry>(BodyEntry{&rb, pose, {}});
  btRigidBody& b = *btBodyOf(rb.body_);
  b.setUserPointer(owned.get());
  b.setUserIndex(kBodyObject);
  b.setSleepingThresholds(0.1f, 0.1f);
  bodies_.push_back(std::move(owned));
  applyGravity();  // the world's gravity is the one a new body takes
  applyMass(rb);   // adds it to the world
  // Velocities are set after applyMass because that is where the factors for frozen axes are set.
  b.setLinearVelocity(toBt(rb.settings_.velocity) * b.getLinearFactor());
  b.setAngularVelocity(toBt(rb.settings_.angularVelocity) * b.getAngularFactor());
  attachColliders(rb);
}

// The order matters: save the velocities, leave the world, release the colliders, free the body,
// then build the remaining colliders again as static ones.
void Physics3DWorld::removeBody(Rigidbody& rb) {
  if (!rb.body_) return;
  btRigidBody& b = *btBodyOf(rb.body_);
  rb.settings_.velocity = fromBt(b.getLinearVelocity());
  rb.settings_.angularVelocity = fromBt(b.getAngularVelocity());
  // Out of the world first, so no pair holds on to the shapes that go next.
  world_->removeRigidBody(&b);
  // With the list empty, destroyCollider finds nothing to erase and skips rebuildCompound, whose
  // applyMass would put the body back into the world.
  if (BodyEntry* e = entry(rb)) e->solids.clear();
  std::vector<Collider*> attached;
  for (ColliderEntry& e : colliders_)
    if (e.collider->rigidbody_ == &rb) attached.push_back(e.collider);
  // The body alone going away leaves its colliders, now static, with their pairs.
  const bool collidersStay = staying(rb.gameObject());
  for (Collider* c : attached) destroyCollider(*c, collidersStay);
  bodyParts_.take(rb.body_);
  // Must be 0 before the colliders are created again: createCollider treats a parent body without
  // an id as absent and so makes them static.
  rb.body_ = 0;
  std::erase_if(bodies_, [&](const std::unique_ptr<BodyEntry>& e) { return e->body == &rb; });
  if (collidersStay)
    for (Collider* c : attached)
      if (c->isActiveAndEnabled()) createCollider(*c);
}

// Clears the cached collision data of the body's pairs but keeps the pairs, so the next step works
// out fresh contact points where they still overlap.
void Physics3DWorld::dropContactPoints(Rigidbody& rb) {
  if (!rb.body_) return;
  if (btBroadphaseProxy* proxy = btBodyOf(rb.body_)->getBroadphaseHandle())
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

void Physics3DWorld::updateBody(Rigidbody& rb) {
  if (rb.body_) applyMass(rb);
}

// Brings the Bullet body in line with all settings and the current compound. It leaves the world
// and joins again because Bullet takes the group and mask, and sorts static from moving bodies,
// when a body is added.
void Physics3DWorld::applyMass(Rigidbody& rb) {
  btRigidBody& b = *btBodyOf(rb.body_);
  if (b.isInWorld()) world_->removeRigidBody(&b);
  btCompoundShape& compound = *btCompoundOf(rb.body_);
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  int group = kDynamicGroup;
  if (rb.settings_.kinematic) {
    // Mass 0 means infinite mass to Bullet, so contacts cannot push the body.
    b.setMassProps(0.0f, btVector3(0, 0, 0));
    b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity and updates its box only while it is active, so
    // it must never fall asleep.
    b.forceActivationState(DISABLE_DEACTIVATION);
    group = kKinematicGroup;
  } else {
    btVector3 inertia(0, 0, 0);
    // One child: its exact inertia (a ball rolls as a ball); several: the
    // compound's box estimate.
    if (compound.getNumChildShapes() == 1) compound.getChildShape(0)->calculateLocalInertia(rb.settings_.mass, inertia);
    else if (compound.getNumChildShapes() > 1) compound.calculateLocalInertia(rb.settings_.mass, inertia);
    else inertia = btVector3(1, 1, 1) * (0.1f * rb.settings_.mass);
    b.setCollisionFlags(flags);
    b.setMassProps(rb.settings_.mass, inertia);
    b.forceActivationState(rb.settings_.sleepingAllowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    b.activate(true);
    // Fast small bodies would pass through thin parts in one step.
    if (compound.getNumChildShapes() > 0) {
      // Continuous checks begin once a step moves the body more than half its thinnest side, using
      // a sphere that fits inside it. A thinnest side of 0.2 gives a threshold of 0.1 and a radius
      // of 0.08.
      btVector3 lo, hi;
      compound.getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 ext = hi - lo;
      btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
      b.setCcdMotionThreshold(smallest * 0.5f);
      b.setCcdSweptSphereRadius(smallest * 0.4f);
    }
  }
  // The world-space inertia is derived from the local one set above and would otherwise be out of
  // date.
  b.updateInertiaTensor();
  b.setDamping(damping(rb.settings_.drag), damping(rb.settings_.angularDrag));
  std::uint32_t c = rb.settings_.constraints;
  b.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
  b.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
  // Has to be set before addRigidBody, which gives the world's gravity to any moving body without
  // this flag.
  if (rb.settings_.useGravity) b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world_->addRigidBody(&b, group, maskOf(group));
  // The flag merely stops Bullet from assigning gravity; what the body took while it still used
  // gravity has to be cleared as well.
  if (!rb.settings_.useGravity) b.setGravity(btVector3(0, 0, 0));
}

// ---------------------------------------------------------------------------
// 6. Physics3DWorld colliders

void Physics3DWorld::attachColliders(Rigidbody& rb) {
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>()) {
    // Skips colliders not built yet, which find the body when they are enabled, and those whose
    // nearest body is another one further down.
    if (!c->shape_ || c->gameObject().getComponentInParent<Rigidbody>() != &rb) continue;
    // The collider was static, or belonged to a body higher up, until now. Its pairs are kept so
    // that the change of owner does not count as parting.
    destroyCollider(*c, true);
    createCollider(*c);
  }
}

void Physics3DWorld::addCollider(Collider& c) {
  if (c.shape_) return;
  // The id is given once and kept through rebuilds and disabling, since contact pairs are tracked
  // by it. 0 is reserved for "no collider", which gatherContacts checks.
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  createCollider(c);
}

void Physics3DWorld::removeCollider(Collider& c) { destroyCollider(c); }

// Also serves a collider that has no shape yet, such as a mesh collider that just got its mesh:
// the first call then does nothing.
void Physics3DWorld::rebuildCollider(Collider& c) {
  destroyCollider(c, true);
  addCollider(c);
}

void Physics3DWorld::createCollider(Collider& c) {
  GameObject o = c.gameObject();
  physics::Pose pose = physics::poseOf(o);
  Rigidbody* rb = o.getComponentInParent<Rigidbody>();
  // The nearest body decides: if it is not in the world the collider becomes static, even if a
  // body further up is.
  if (rb && !rb->body_) rb = nullptr;
  // Spheres and boxes look the same mirrored, so they take the size of the scale without its sign.
  // Meshes use the signed scale.
  glm::vec3 scale = glm::abs(pose.scale);

  std::unique_ptr<btCollisionShape> shape;
  if (auto* s = dynamic_cast<SphereCollider*>(&c)) {
    // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 3, -2)
    // gives 1.5. The lower limit keeps a zero radius or scale from making an empty shape.
    shape = std::make_unique<btSphereShape>(std::max(s->radius() * std::max({scale.x, scale.y, scale.z}), 1e-3f));
  } else if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
    // Bullet takes half extents: size (1, 2, 1) at scale 2 gives (1, 2, 1).
    shape = std::make_unique<btBoxShape>(toBt(glm::max(b->size() * scale * 0.5f, glm::vec3(1e-3f))));
  } else if (auto* m = dynamic_cast<MeshCollider*>(&c)) {
    if (!m->meshSettings_.mesh) return;  // joins when it gets a mesh
    if (m->meshSettings_.mesh->indices.size() < 3) {
      engine_.log().warningf("mesh collider on \"{}\" has no triangles", o.name());
      return;
    }
    // Bullet's triangle mesh shape is meant for things that do not move, so whatever belongs to a
    // body gets the convex hull of the vertices, with hollows filled.
    if (rb || m->meshSettings_.convex) {
      auto hull = std::make_unique<btConvexHullShape>();
      // False puts off the bounds update for each point; recalcLocalAabb does it once at the end.
      for (glm::vec3 v : m->meshSettings_.mesh->vertices) hull->addPoint(toBt(v * pose.scale), false);
      hull->recalcLocalAabb();
      shape = std::move(hull);
    } else {
      auto data = std::make_shared<MeshData>(*m->meshSettings_.mesh);
      auto tri = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
      tri->setLocalScaling(toBt(pose.scale));
      shape = std::move(tri);
      // The shape refers to this data without owning it, so the component holds on to it until
      // destroyCollider has freed the shape.
      m->meshData_ = std::move(data);
    }
  } else {
    return;
  }
  // The second part, the collider's own collision object, stays null for a body's solid collider.
  // That null is how destroyCollider and syncToWorld tell the two kinds apart.
  c.shape_ = colliderParts_.add({std::move(shape), nullptr});
  c.builtScale_ = pose.scale;
  c.rigidbody_ = rb;
  colliders_.push_back({&c, pose});

  if (rb && !c.settings_.trigger) {
    BodyEntry* e = entry(*rb);
    // The order of solids is the order of the compound's children, which lets sideOf turn a child
    // index back into a collider.
    e->solids.push_back(&c);
    rebuildCompound(*e);
    return;
  }
  // Static colliders and triggers: an object of their own that follows their transform.
  std::unique_ptr<btCollisionObject>& object = colliderParts_[c.shape_].object;
  object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(btShapeOf(c.shape_));
  btTransform t = toBt(pose);
  t.setOrigin(t.getOrigin() + t.getBasis() * toBt(c.settings_.center * pose.scale));
  object->setWorldTransform(t);
  object->setUserPointer(&c);
  object->setUserIndex(kColliderObject);
  object->setFriction(c.settings_.friction);
  object->setRestitution(c.settings_.bounciness);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds the overlap but does not push anything apart. gatherContacts recognizes
  // triggers by this same flag.
  if (c.settings_.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Resting: Bullet then leaves its box alone until it moves (syncToWorld).
  object->forceActivationState(ISLAND_SLEEPING);
  int group = !c.settings_.trigger ? kStaticGroup : rb ? kBodyTriggerGroup : kStaticTriggerGroup;
  world_->addCollisionObject(object.get(), group, maskOf(group));
}

// Undoes createCollider for either kind and does nothing without a shape. keepPairs is for callers
// that build the collider again right away, so a lasting contact is not forgotten in between.
void Physics3DWorld::destroyCollider(Collider& c, bool keepPairs) {
  if (!c.shape_) return;
  if (!keepPairs) contacts_.forget(c.id_);
  if (btCollisionObject* object = btObjectOf(c.shape_)) {
    // The world holds a raw pointer to the object, so it must be taken out before it is freed.
    world_->removeCollisionObject(object);
    colliderParts_[c.shape_].object.reset();
  } else if (c.rigidbody_) {
    BodyEntry* e = entry(*c.rigidbody_);
    if (e && std::erase(e->solids, &c) > 0) {
      // A body whose object is going away only lets go of the shape.
      if (c.rigidbody_->gameObject().alive()) rebuildCompound(*e);
      else btCompoundOf(c.rigidbody_->body_)->removeChildShape(btShapeOf(c.shape_));
    }
  }
  // The shape is freed only now, when neither a collision object nor a compound in the world uses
  // it.
  colliderParts_.take(c.shape_);
  c.shape_ = 0;
  c.rigidbody_ = nullptr;
  if (auto* m = dynamic_cast<MeshCollider*>(&c)) m->meshData_.reset();
  std::erase_if(colliders_, [&](const ColliderEntry& e) { return e.collider == &c; });
}

// Builds the compound anew from solids, so child indices and list positions match again after a
// collider joins or leaves.
void Physics3DWorld::rebuildCompound(BodyEntry& e) {
  Rigidbody& rb = *e.body;
  btCompoundShape& compound = *btCompoundOf(rb.body_);
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  GameObject bo = rb.gameObject();
  physics::Pose bodyPose = physics::poseOf(bo);
  btTransform inverseBody = toBt(bodyPose).inverse();
  for (Collider* c : e.solids) {
    physics::Pose pose = physics::poseOf(c->gameObject());
    btTransform t = toBt(pose);
    t.setOrigin(t.getOrigin() + t.getBasis() * toBt(c->settings_.center * pose.scale));
    // Children are placed relative to the body: with an unrotated body at (10, 0, 0), a collider
    // at (12, 1, 0) sits at (2, 1, 0).
    compound.addChildShape(inverseBody * t, btShapeOf(c->shape_));
  }
  if (!e.solids.empty()) {
    btRigidBody& b = *btBodyOf(rb.body_);
    // Bullet keeps one friction and one restitution per body, so the first solid collider's values
    // stand for the whole compound.
    b.setFriction(e.solids.front()->settings_.friction);
    b.setRestitution(e.solids.front()->settings_.bounciness);
  }
  // Inertia and the continuous-check sizes depend on the children, so they are worked out again
  // here.
  applyMass(rb);
}

// ---------------------------------------------------------------------------
// 7. Physics3DWorld step

void Physics3DWorld::applyGravity() {
  glm::vec3 g = engine_.gravity3d();
  // Called on each step and for each new body, so the usual case of unchanged gravity costs one
  // comparison.
  if (g == gravity_) return;
  gravity_ = g;
  world_->setGravity(toBt(g));
  for (auto& owned : bodies_) {
    BodyEntry& e = *owned;
    if (!e.body->settings_.useGravity || e.body->settings_.kinematic) continue;
    btRigidBody& b = *btBodyOf(e.body->body_);
    b.setGravity(toBt(g));
    // A sleeping body would otherwise stay at rest under the new gravity.
    b.activate(true);
  }
}

void Physics3DWorld::syncToWorld() {
  applyGravity();
  // Transforms moved by the games move their bodies; a parent's move counts too.
  for (auto& owned : bodies_) {
    BodyEntry& e = *owned;
    physics::Pose pose = physics::poseOf(e.body->gameObject());
    // synced is the pose on which the object and Bullet last agreed. syncFromWorld updates it too,
    // so motion made by the physics is not taken for a move by the game.
    if (pose.position == e.synced.position && pose.rotation == e.synced.rotation) continue;
    btRigidBody& b = *btBodyOf(e.body->body_);
    b.setWorldTransform(toBt(pose));
    // A kinematic body keeps its old place as the start of this step's motion,
    // so that Bullet gives it the velocity of the move.
    if (!e.body->settings_.kinematic) {
      b.setInterpolationWorldTransform(b.getWorldTransform());
      b.activate(true);
    }
    e.synced = pose;
  }
  // Collected first and rebuilt after the loop, because rebuildCollider erases from and appends to
  // colliders_.
  std::vector<Collider*> rescaled;
  for (ColliderEntry& e : colliders_) {
    Collider& c = *e.collider;
    physics::Pose pose = physics::poseOf(c.gameObject());
    if (pose.scale != c.builtScale_) rescaled.push_back(&c);
    // A body's solid colliders have no object of their own; they are carried by the body.
    if (!btObjectOf(c.shape_) || (pose.position == e.synced.position && pose.rotation == e.synced.rotation)) continue;
    btTransform t = toBt(pose);
    t.setOrigin(t.getOrigin() + t.getBasis() * toBt(c.settings_.center * pose.scale));
    btCollisionObject& object = *btObjectOf(c.shape_);
    object.setWorldTransform(t);
    // The object sleeps, so Bullet will not refresh its box during the step. This must come before
    // wakeBodiesNear, which compares the boxes.
    world_->updateSingleAabb(&object);
    wakeBodiesNear(object);
    e.synced = pose;
  }
  for (Collider* c : rescaled) rebuildCollider(*c);
}

void Physics3DWorld::wakeBodiesNear(const btCollisionObject& moved) {
  // Bullet does not wake a resting body when a static collider moves under it
  // (a tilted board): wake the ones whose boxes meet the collider's.
  const btBroadphaseProxy* p = moved.getBroadphaseHandle();
  if (!p) return;
  for (auto& owned : bodies_) {
    BodyEntry& e = *owned;
    btRigidBody& b = *btBodyOf(e.body->body_);
    if (b.isActive() || e.body->settings_.kinematic) continue;
    const btBroadphaseProxy* q = b.getBroadphaseHandle();
    if (q && TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, q->m_aabbMin, q->m_aabbMax)) b.activate(true);
  }
}

void Physics3DWorld::syncFromWorld() {
  for (auto& owned : bodies_) {
    BodyEntry& e = *owned;
    btRigidBody& b = *btBodyOf(e.body->body_);
    // Kinematic bodies take their pose from the transform, and a sleeping body has not moved, so
    // neither is written back.
    if (e.body->settings_.kinematic || !b.isActive()) continue;
    const btTransform& t = b.getWorldTransform();
    e.synced = physics::placeObject(e.body->gameObject(), fromBt(t.getOrigin()), fromBt(t.getRotation()));
  }
}

// Translates a Bullet object into the collider, object and body that a contact is reported with. A
// body without solid colliders gives an empty side, whose collider id is 0.
physics::Side Physics3DWorld::sideOf(const btCollisionObject* object, int childIndex) const {
  physics::Side s;
  Collider* c = nullptr;
  Rigidbody* rb = nullptr;
  if (object->getUserIndex() == kBodyObject) {
    const auto* e = static_cast<const BodyEntry*>(object->getUserPointer());
    rb = e->body;
    // The child index picks the collider that was touched; with -1 or an index out of range the
    // first one stands in.
    if (!e->solids.empty())
      c = childIndex >= 0 && std::size_t(childIndex) < e->solids.size() ? e->solids[std::size_t(childIndex)]
                                                                          : e->solids.front();
  } else if (object->getUserIndex() == kColliderObject) {
    c = static_cast<Collider*>(object->getUserPointer());
    rb = c->rigidbody_;
  }
  if (!c) return s;
  s.collider = c->id_;
  s.object = c->gameObject();
  if (rb) {
    s.bodyObject = rb->gameObject();
    // Read after the step, so this is the velocity once the contact has been solved.
    if (rb->body_) s.velocity = fromBt(btBodyOf(rb->body_)->getLinearVelocity());
  }
  return s;
}

void Physics3DWorld::gatherContacts() {
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    // Bullet keeps manifolds for pairs that are merely close, so one point within kTouchDistance
    // is required: a gap of 0.03 does not count, an overlap of -0.002 does.
    int touchingPoint = -1;
    for (int j = 0; j < m->getNumContacts() && touchingPoint < 0; ++j)
      if (m->getContactPoint(j).getDistance() <= kTouchDistance) touchingPoint = j;
    if (touchingPoint < 0) continue;
    const btManifoldPoint& p = m->getContactPoint(touchingPoint);
    physics::Touch t;
    t.a = sideOf(m->getBody0(), p.m_index0);
    t.b = sideOf(m->getBody1(), p.m_index1);
    if (t.a.collider == 0 || t.b.collider == 0) continue;
    // A body's own trigger does not meet the body.
    if (t.a.bodyObject.alive() && t.a.bodyObject == t.b.bodyObject) continue;
    const auto* ca = m->getBody0();
    const auto* cb = m->getBody1();
    t.trigger = (ca->getCollisionFlags() | cb->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Halfway between the points on the two surfaces, which differ when the shapes overlap or are
    // slightly apart.
    t.point = fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    t.normal = fromBt(p.m_normalWorldOnB);  // from b towards a
    contacts_.touching(t);
  }
}

// The game's moves go in first, then the step runs, and the results go back to the objects before
// contacts are read. Dispatch comes last, when the loop over Bullet's manifolds has ended.
void Physics3DWorld::physicsStep(Engine&, float stepSeconds) {
  applyGravity();
  if (bodies_.empty() && colliders_.empty()) return;
  syncToWorld();
  // One fixed step of the given length: the engine already cuts time into steps.
  world_->stepSimulation(stepSeconds, 0);
  syncFromWorld();
  gatherContacts();
  contacts_.dispatch();
}

bool Physics3DWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) const {
  // Bullet needs an end point, so an unlimited ray is cut to 100000 units.
  float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  btVector3 from = toBt(ray.origin);
  // The direction may have any length but not zero, which cannot be normalized.
  btVector3 to = toBt(ray.origin + glm::normalize(ray.direction) * length);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  // The ray poses as a moving body because each mask in maskOf contains that group; the mask below
  // then decides alone what it can hit.
  cb.m_collisionFilterGroup = kDynamicGroup;
  cb.m_collisionFilterMask = hitTriggers ? kAllGroups : ~kTriggerGroups;
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  physics::Side s = sideOf(cb.m_collisionObject, -1);
  // A ray hits a body as a whole: the body's object answers.
  hit.object = s.bodyObject.alive() && cb.m_collisionObject->getUserIndex() == kBodyObject ? s.bodyObject : s.object;
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
  // The hit fraction runs from 0 to 1 along the ray: 0.25 of a length of 40 is a distance of 10.
  hit.distance = cb.m_closestHitFraction * length;
  return hit.object.alive();
}

}  // namespace bg
