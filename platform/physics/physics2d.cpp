// The 2D components and the Box2D world that moves them.
#include "platform/physics/physics2d.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics2d_world.h"
#include "platform/world_detail.h"

namespace bg {

namespace {

b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The turn about z of a rotation, in radians.
float angleOf(glm::quat q) {
  // Measures where the x axis ends up in the xy plane: a quarter turn about z sends it to (0, 1,
  // 0), and atan2(1, 0) gives pi / 2.
  glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

b2BodyType toB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// False while the object is going away (switched off or being destroyed).
bool staying(GameObject o) {
  // The data is looked up only for a live object. The destroying mark is needed as well because an
  // object can carry it while still alive and active.
  if (!o.alive() || !o.activeInHierarchy()) return false;
  const ObjectData* d = worldDetail(*o.world()).data(o.id());
  return d && !d->destroying;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rigidbody2D

Rigidbody2D::~Rigidbody2D() {
  // The world's destructor clears body_ and physics_, so a component that outlives it does nothing
  // here.
  if (physics_ && body_) physics_->removeBody(*this);
}

// Until a body exists, the setters only store into settings_, and addBody builds the body from
// those values.
void Rigidbody2D::onEnable() {
  physics_ = Physics2DWorld::of(engine());
  if (physics_) physics_->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (physics_ && body_) physics_->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType2D type) {
  if (settings_.type == type) return;
  settings_.type = type;
  // A body made kinematic hangs where it is.
  if (type != BodyType2D::Dynamic) {
    settings_.velocity = glm::vec2(0.0f);
    settings_.angularVelocity = 0.0f;
  }
  if (body_) {
    if (type != BodyType2D::Dynamic) {
      // Box2D drops the velocity itself only for static bodies; a kinematic one would drift on
      // with its old motion.
      b2Body& b = *physics_->b2BodyOf(body_);
      b.SetLinearVelocity(b2Vec2_zero);
      b.SetAngularVelocity(0.0f);
    }
    physics_->updateBody(*this);
  }
}

// While a body exists Box2D holds the true velocity; the stored one is the last value set, or the
// one saved when the body was removed.
glm::vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(physics_->b2BodyOf(body_)->GetLinearVelocity()) : settings_.velocity; }

void Rigidbody2D::setVelocity(glm::vec2 v) {
  settings_.velocity = v;
  if (body_) physics_->b2BodyOf(body_)->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
  // The component speaks degrees, Box2D radians, so both accessors convert: 180 here is pi there.
  return body_ ? glm::degrees(physics_->b2BodyOf(body_)->GetAngularVelocity()) : settings_.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  settings_.angularVelocity = degreesPerSecond;
  if (body_) physics_->b2BodyOf(body_)->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::setGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (body_) physics_->b2BodyOf(body_)->SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  settings_.freezeRotation = freeze;
  if (body_) physics_->updateBody(*this);
}

void Rigidbody2D::setMass(float mass) {
  // The mass stays above zero because Box2D would replace a mass of zero with 1.
  settings_.mass = std::max(mass, 1e-4f);
  if (body_) physics_->updateBody(*this);
}

void Rigidbody2D::setDrag(float drag) {
  settings_.drag = std::max(drag, 0.0f);
  if (body_) physics_->b2BodyOf(body_)->SetLinearDamping(settings_.drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  settings_.angularDrag = std::max(drag, 0.0f);
  if (body_) physics_->b2BodyOf(body_)->SetAngularDamping(settings_.angularDrag);
}

void Rigidbody2D::addForce(glm::vec2 force, ForceMode2D mode) {
  // Without a dynamic body the force is dropped, not kept for later.
  if (!body_ || settings_.type != BodyType2D::Dynamic) return;
  b2Body& b = *physics_->b2BodyOf(body_);
  // A force acts over the coming step, an impulse changes the velocity at once. On a mass of 2, a
  // force of 4 adds 0.04 over a 0.02 s step, while an impulse of 4 adds 2. The true wakes a
  // sleeping body.
  if (mode == ForceMode2D::Force) b.ApplyForceToCenter(toB2(force), true);
  else b.ApplyLinearImpulseToCenter(toB2(force), true);
}

// ---------------------------------------------------------------------------
// Colliders

Collider2D::~Collider2D() {
  if (physics_ && fixture_) physics_->removeCollider(*this);
}

void Collider2D::onEnable() {
  physics_ = Physics2DWorld::of(engine());
  if (physics_) physics_->addCollider(*this);
}

void Collider2D::onDisable() {
  if (physics_ && fixture_) physics_->removeCollider(*this);
}

void Collider2D::refresh() {
  // A collider that is switched off just keeps its new settings; createFixture reads them when it
  // is enabled again.
  if (physics_ && isActiveAndEnabled()) physics_->rebuildCollider(*this);
}

void Collider2D::setTrigger(bool trigger) {
  if (settings_.trigger == trigger) return;
  settings_.trigger = trigger;
  refresh();
}

void Collider2D::setOffset(glm::vec2 offset) {
  settings_.offset = offset;
  refresh();
}

void Collider2D::setFriction(float friction) {
  settings_.friction = friction;
  // Changed in place, without a rebuild. Box2D mixes friction when a contact is created, so
  // contacts already there keep the old value.
  if (fixture_) physics_->b2FixtureOf(fixture_)->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
  settings_.bounciness = bounciness;
  if (fixture_) physics_->b2FixtureOf(fixture_)->SetRestitution(bounciness);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_; }

bool Collider2D::overlapPoint(glm::vec2 point) const { return fixture_ && physics_->b2FixtureOf(fixture_)->TestPoint(toB2(point)); }

void CircleCollider2D::setRadius(float radius) {
  // Zero is allowed here; createFixture raises the built radius to Box2D's smallest useful length.
  radius_ = std::max(radius, 0.0f);
  refresh();
}

void BoxCollider2D::setSize(glm::vec2 size) {
  size_ = glm::max(size, glm::vec2(0.0f));
  refresh();
}

// ---------------------------------------------------------------------------
// Physics2D

glm::vec2 Physics2D::gravity(const Engine& engine) {
  Physics2DWorld* w = Physics2DWorld::of(engine);
  // The same value a new Physics2DWorld starts with.
  return w ? w->gravity() : glm::vec2(0.0f, -9.81f);
}

void Physics2D::setGravity(Engine& engine, glm::vec2 g) {
  if (Physics2DWorld* w = Physics2DWorld::of(engine)) w->setGravity(g);
}

GameObject Physics2D::overlapPoint(const Engine& engine, glm::vec2 point) {
  Physics2DWorld* w = Physics2DWorld::of(engine);
  return w ? w->overlapPoint(point) : GameObject();
}

// ---------------------------------------------------------------------------
// Physics2DWorld

Physics2DWorld::Physics2DWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {}

// Clearing the handles and physics_ keeps the components' own destructors from calling into a
// world that is gone.
Physics2DWorld::~Physics2DWorld() {
  // Components that outlive the world (none in a normal shutdown) forget it.
  for (BodyEntry& e : bodies_) {
    e.body->body_ = 0;
    e.body->physics_ = nullptr;
  }
  for (ColliderEntry& e : colliders_) {
    e.collider->fixture_ = 0;
    e.collider->ownBody_ = 0;
    e.collider->rigidbody_ = nullptr;
    e.collider->physics_ = nullptr;
  }
}

// The result can be null, so callers check it before use.
Physics2DWorld* Physics2DWorld::of(const Engine& engine) {
  return engine.subsystemOrReport<Physics2DWorld>("2D physics is not installed: its components stay inert");
}

glm::vec2 Physics2DWorld::gravity() const { return fromB2(world_->GetGravity()); }
void Physics2DWorld::setGravity(glm::vec2 g) { world_->SetGravity(toB2(g)); }

Physics2DWorld::BodyEntry* Physics2DWorld::entry(const Rigidbody2D& body) {
  for (BodyEntry& e : bodies_)
    if (e.body == &body) return &e;
  return nullptr;
}

// The body must exist before attachColliders runs, since createFixture ignores a Rigidbody2D
// without one. The pose is stored as already synced, so the next step does not take it for a move.
// The last applyMass also serves a body that has no colliders.
void Physics2DWorld::addBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  GameObject o = rb.gameObject();
  physics::Pose pose = physics::poseOf(o);
  b2BodyDef def;
  def.type = toB2(rb.settings_.type);
  def.position = b2Vec2(pose.position.x, pose.position.y);
  def.angle = angleOf(pose.rotation);
  def.linearVelocity = toB2(rb.settings_.velocity);
  def.angularVelocity = glm::radians(rb.settings_.angularVelocity);
  def.gravityScale = rb.settings_.gravityScale;
  def.fixedRotation = rb.settings_.freezeRotation;
  def.linearDamping = rb.settings_.drag;
  def.angularDamping = rb.settings_.angularDrag;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = b2Bodies_.add(world_->CreateBody(&def));
  bodies_.push_back({&rb, pose});
  attachColliders(rb);
  applyMass(rb);
}

void Physics2DWorld::removeBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Keep the motion for when the body comes back.
  const b2Body& b = *b2BodyOf(rb.body_);
  rb.settings_.velocity = fromB2(b.GetLinearVelocity());
  rb.settings_.angularVelocity = glm::degrees(b.GetAngularVelocity());
  // Gathered into a list of its own because destroyFixture clears rigidbody_ and erases from
  // colliders_.
  std::vector<Collider2D*> attached;
  for (ColliderEntry& e : colliders_)
    if (e.collider->rigidbody_ == &rb) attached.push_back(e.collider);
  // The body alone going away leaves its colliders, now static, with their pairs.
  const bool collidersStay = staying(rb.gameObject());
  for (Collider2D* c : attached) destroyFixture(*c, collidersStay);
  // The fixtures went first: DestroyBody frees those still on the body, which would leave the
  // colliders with handles to dead fixtures.
  world_->DestroyBody(b2Bodies_.take(rb.body_));
  // Cleared before the colliders are built again, so that createFixture finds no body here and
  // gives them static ones of their own.
  rb.body_ = 0;
  std::erase_if(bodies_, [&](const BodyEntry& e) { return e.body == &rb; });
  if (collidersStay)
    for (Collider2D* c : attached)
      if (c->isActiveAndEnabled()) createFixture(*c);
}

// SetType and SetFixedRotation both make Box2D work the mass out anew from the shapes, so
// applyMass has to follow them.
void Physics2DWorld::updateBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  b2Body& b = *b2BodyOf(rb.body_);
  b.SetType(toB2(rb.settings_.type));
  b.SetFixedRotation(rb.settings_.freezeRotation);
  applyMass(rb);
  b.SetAwake(true);
}

void Physics2DWorld::applyMass(Rigidbody2D& rb) {
  if (!rb.body_ || rb.settings_.type != BodyType2D::Dynamic) return;
  b2Body& b = *b2BodyOf(rb.body_);
  // Starts again from the shapes' densities, not from the values scaled by an earlier call.
  b.ResetMassData();
  b2MassData md;
  b.GetMassData(&md);
  // The shapes give the distribution; the component gives the mass.
  float ratio = md.mass > 0.0f ? rb.settings_.mass / md.mass : 1.0f;
  md.mass = rb.settings_.mass;
  md.I *= ratio;
  if (rb.settings_.freezeRotation) md.I = 0.0f;
  b.SetMassData(&md);
}

void Physics2DWorld::attachColliders(Rigidbody2D& rb) {
  for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>()) {
    // Colliders without a fixture join when they are enabled themselves, and those nearer to
    // another Rigidbody2D belong to that one. The others are built again, leaving the static
    // bodies they may have had.
    if (!c->fixture_ || c->gameObject().getComponentInParent<Rigidbody2D>() != &rb) continue;
    destroyFixture(*c, true);
    createFixture(*c);
  }
}

void Physics2DWorld::addCollider(Collider2D& c) {
  if (c.fixture_) return;
  // The id is given once and survives every rebuild, so contacts_ can recognise a collider
  // although its fixture is new.
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  createFixture(c);
}

void Physics2DWorld::rebuildCollider(Collider2D& c) {
  // Read first, because destroyFixture clears it. The old body is weighed again without this
  // shape, as the collider may join a different body; createFixture then weighs the one it joins.
  Rigidbody2D* rb = c.rigidbody_;
  destroyFixture(c, true);
  if (rb) applyMass(*rb);
  addCollider(c);
}

void Physics2DWorld::removeCollider(Collider2D& c) {
  Rigidbody2D* rb = c.rigidbody_;
  destroyFixture(c);
  if (rb) applyMass(*rb);
}

// Joins the collider to the body of the Rigidbody2D found at or above its object, or to a static
// body of its own, and describes the shape in that body's frame.
void Physics2DWorld::createFixture(Collider2D& c) {
  GameObject o = c.gameObject();
  physics::Pose pose = physics::poseOf(o);
  Rigidbody2D* rb = o.getComponentInParent<Rigidbody2D>();
  // A Rigidbody2D without a body does not count for now; when its body is added, attachColliders
  // moves the collider over.
  if (rb && !rb->body_) rb = nullptr;

  // The shape in the frame of the body it joins.
  glm::vec2 center = c.settings_.offset * glm::vec2(pose.scale);
  float angle = 0.0f;
  b2Body* body = nullptr;
  if (rb) {
    body = b2BodyOf(rb->body_);
    GameObject bo = rb->gameObject();
    if (!(bo == o)) {
      glm::quat inv = glm::inverse(bo.rotation());
      // World point to body frame: subtract the body's position, then undo its turn. For a body at
      // (5, 0) turned by 90 degrees, the point (5, 2) becomes (0, 2), then (2, 0). Scale stays in
      // the result because Box2D bodies have none.
      glm::vec3 local = inv * (o.transformPoint(glm::vec3(c.settings_.offset, 0.0f)) - bo.position());
      center = glm::vec2(local);
      angle = angleOf(inv * pose.rotation);
    }
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = b2Vec2(pose.position.x, pose.position.y);
    def.angle = angleOf(pose.rotation);
    c.ownBody_ = b2Bodies_.add(world_->CreateBody(&def));
    body = b2BodyOf(c.ownBody_);
  }

  // Sizes need positive factors, even on a mirrored object.
  glm::vec2 scale = glm::abs(glm::vec2(pose.scale));
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (auto* cc = dynamic_cast<CircleCollider2D*>(&c)) {
    circle.m_p = toB2(center);
    // A circle cannot be stretched, so the larger axis counts: radius 0.5 at scale (2, 3) becomes
    // 1.5. The lower limit keeps the shape from shrinking to a point.
    circle.m_radius = std::max(cc->radius() * std::max(scale.x, scale.y), b2_linearSlop);
    def.shape = &circle;
  } else if (auto* bc = dynamic_cast<BoxCollider2D*>(&c)) {
    // SetAsBox wants half extents: a 1 by 1 box at scale (2, 3) gives (1, 1.5).
    glm::vec2 half = glm::max(bc->size() * scale * 0.5f, glm::vec2(b2_linearSlop));
    box.SetAsBox(half.x, half.y, toB2(center), angle);
    def.shape = &box;
  } else {
    return;
  }
  // One density for all, so shapes share the body's mass by area; applyMass then scales the total
  // to the component's mass.
  def.density = 1.0f;
  def.friction = c.settings_.friction;
  def.restitution = c.settings_.bounciness;
  def.isSensor = c.settings_.trigger;
  // gatherContacts and overlapPoint read this raw pointer back, so the fixture must be gone before
  // the component is.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.fixture_ = b2Fixtures_.add(body->CreateFixture(&def));
  c.rigidbody_ = rb;
  // syncToWorld compares against this to notice a change of scale, which needs new shapes.
  c.builtScale_ = pose.scale;
  colliders_.push_back({&c, pose});
  if (rb) applyMass(*rb);
}

// keepPairs is for a collider that comes straight back: contacts_ is then not told to forget it,
// so the rebuild alone does not end its pairs.
void Physics2DWorld::destroyFixture(Collider2D& c, bool keepPairs) {
  if (!c.fixture_) return;
  if (!keepPairs) contacts_.forget(c.id_);
  b2Fixture* fixture = b2Fixtures_.take(c.fixture_);
  // Destroying its own body frees the fixture along with it; on a shared body just the fixture
  // goes.
  if (c.ownBody_) world_->DestroyBody(b2Bodies_.take(c.ownBody_));
  else fixture->GetBody()->DestroyFixture(fixture);
  c.fixture_ = 0;
  c.ownBody_ = 0;
  c.rigidbody_ = nullptr;
  std::erase_if(colliders_, [&](const ColliderEntry& e) { return e.collider == &c; });
}

void Physics2DWorld::syncToWorld() {
  // Transforms moved by the games move their bodies; a parent's move counts too.
  for (BodyEntry& e : bodies_) {
    physics::Pose pose = physics::poseOf(e.body->gameObject());
    // synced holds the pose last exchanged with Box2D, including what syncFromWorld wrote, so only
    // moves made from outside the simulation get past this test.
    if (pose.position == e.synced.position && pose.rotation == e.synced.rotation) continue;
    b2Body& b = *b2BodyOf(e.body->body_);
    b.SetTransform(b2Vec2(pose.position.x, pose.position.y), angleOf(pose.rotation));
    b.SetAwake(true);
    e.synced = pose;
  }
  // Rebuilding erases from colliders_ and appends to it, so it has to wait until the loop over
  // that list is done.
  std::vector<Collider2D*> rescaled;
  for (ColliderEntry& e : colliders_) {
    Collider2D& c = *e.collider;
    physics::Pose pose = physics::poseOf(c.gameObject());
    if (pose.scale != c.builtScale_) rescaled.push_back(&c);
    // Colliders on a Rigidbody2D travel with its body; only those with a static body of their own
    // are moved here.
    if (!c.ownBody_ || (pose.position == e.synced.position && pose.rotation == e.synced.rotation)) continue;
    b2Body& b = *b2BodyOf(c.ownBody_);
    b.SetTransform(b2Vec2(pose.position.x, pose.position.y), angleOf(pose.rotation));
    // A resting body does not notice the ground moving away under it.
    for (b2ContactEdge* edge = b.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    e.synced = pose;
  }
  for (Collider2D* c : rescaled) rebuildCollider(*c);
}

void Physics2DWorld::syncFromWorld() {
  for (BodyEntry& e : bodies_) {
    b2Body* b = b2BodyOf(e.body->body_);
    // Kinematic bodies move by their velocity too.
    if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    GameObject o = e.body->gameObject();
    b2Vec2 p = b->GetPosition();
    // Box2D knows no depth, so the object keeps the z it had at the last sync.
    float z = e.synced.position.z;
    // Storing the placed pose keeps the next syncToWorld from taking this move for one made by the
    // game.
    e.synced = physics::placeObject(o, {p.x, p.y, z}, glm::angleAxis(b->GetAngle(), glm::vec3(0.0f, 0.0f, 1.0f)));
  }
}

void Physics2DWorld::gatherContacts() {
  for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
    // Box2D's list also holds pairs whose bounding boxes overlap while the shapes do not touch.
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!ca || !cb) continue;
    physics::Touch t;
    auto side = [](Collider2D& c, b2Fixture& f) {
      physics::Side s;
      s.collider = c.id_;
      s.object = c.gameObject();
      // bodyObject keeps its default for a collider on a static body of its own.
      if (c.rigidbody_) s.bodyObject = c.rigidbody_->gameObject();
      s.velocity = glm::vec3(fromB2(f.GetBody()->GetLinearVelocity()), 0.0f);
      return s;
    };
    t.a = side(*ca, *fa);
    t.b = side(*cb, *fb);
    t.trigger = fa->IsSensor() || fb->IsSensor();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int points = contact->GetManifold()->pointCount;
    if (points > 0) {
      // Two shapes touch in at most two points, and the middle stands for both: (0, 0) and (1, 0)
      // give (0.5, 0).
      b2Vec2 p = points == 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
      t.point = glm::vec3(p.x, p.y, 0.0f);
      t.normal = -glm::vec3(wm.normal.x, wm.normal.y, 0.0f);  // Box2D's points from a to b
    } else {
      // Sensors have no manifold: the middle of the two boxes.
      b2Vec2 p = 0.5f * (fa->GetAABB(0).GetCenter() + fb->GetAABB(0).GetCenter());
      t.point = glm::vec3(p.x, p.y, 0.0f);
    }
    contacts_.touching(t);
  }
}

// Moves made by the game go in before the step and results come out after it, so contacts are
// gathered with the objects already in place. Dispatch comes last, when no loop over Box2D's
// contact list is running.
void Physics2DWorld::physicsStep(Engine&, float stepSeconds) {
  if (bodies_.empty() && colliders_.empty()) return;
  syncToWorld();
  world_->Step(stepSeconds, kVelocityIterations, kPositionIterations);
  syncFromWorld();
  gatherContacts();
  contacts_.dispatch();
}

GameObject Physics2DWorld::overlapPoint(glm::vec2 point) const {
  struct Query final : b2QueryCallback {
    b2Vec2 p;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      // The query reports fixtures whose bounding box meets the small square, so the exact shape
      // is tested here. True goes on to the next candidate, false ends the search.
      if (!f->TestPoint(p)) return true;
      found = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      return false;
    }
  } q;
  q.p = toB2(point);
  b2AABB box;
  // The point is widened by 0.001 to each side to give the query a box with an area. Where several
  // colliders overlap, the first one reported wins, with no order by depth; triggers count too.
  box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
  box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
  world_->QueryAABB(&q, box);
  return q.found ? q.found->gameObject() : GameObject();
}

}  // namespace bg
