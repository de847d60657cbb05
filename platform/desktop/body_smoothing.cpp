/*
 * Keeps two poses for each moving body and camera and derives from them the matrices a frame is
 * drawn with. afterStep shifts the bodies' poses by one step; beforeDraw then works out how much
 * of a step has passed and refills corrections_ and views_, which placement and view read until
 * the next beforeDraw. Both passes rebuild their track maps from what is active, so tracks of
 * removed or disabled objects disappear.
 */
#include "platform/desktop/body_smoothing.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/camera.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/time.h"
#include "platform/world.h"

namespace bg {

namespace {

glm::mat4 rigid(glm::vec3 position, glm::quat rotation) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// Bodies the physics moves: dynamic ones and kinematic ones moved in steps.
template <typename F>
void forEachBody(const World& world, F&& f) {
  // The world's kept lists: no scan of every component at every step and frame.
  for (Component* c : world.componentsOfType<Rigidbody2D>())
    if (c->isActiveAndEnabled() && static_cast<Rigidbody2D*>(c)->bodyType() != BodyType2D::Static) f(c->gameObject());
  for (Component* c : world.componentsOfType<Rigidbody>())
    if (c->isActiveAndEnabled()) f(c->gameObject());
}

}  // namespace

BodySmoothing::Pose BodySmoothing::poseOf(GameObject o) { return {o.position(), o.rotation()}; }

// The generation is part of the key, so an object that reuses an index does not inherit the old
// object's track.
std::uint64_t BodySmoothing::key(GameObject o) {
  return std::uint64_t(o.id().index) << 32 | std::uint64_t(o.id().generation);
}

BodySmoothing::Pose BodySmoothing::between(const Track& t) const {
  return {glm::mix(t.before.position, t.after.position, share_), glm::slerp(t.before.rotation, t.after.rotation, share_)};
}

void BodySmoothing::clear() {
  bodies_.clear();
  cameras_.clear();
  corrections_.clear();
  views_.clear();
  stepsSinceDraw_ = 0;
  share_ = 1.0f;
}

void BodySmoothing::afterStep(const World& world, double stepTime) {
  std::unordered_map<std::uint64_t, Track> seen;
  forEachBody(world, [&](GameObject o) {
    Pose now = poseOf(o);
    auto it = bodies_.find(key(o));
    // A body seen for the first time gets two equal poses, so it is drawn in place until its next
    // step.
    seen[key(o)] = it == bodies_.end() ? Track{now, now} : Track{it->second.after, now};
  });
  bodies_ = std::move(seen);  // bodies gone since drop out
  lastStep_ = stepTime;
  ++stepsSinceDraw_;
}

void BodySmoothing::beforeDraw(const World& world, double time) {
  // With a step of 0.02 s, a last step at 1.00 and a frame at 1.015 give 0.75. The clamp holds the
  // last pose when a frame lies more than a step ahead.
  share_ = float(std::clamp((time - lastStep_) / double(Time::kFixedDeltaTime), 0.0, 1.0));
  corrections_.clear();
  forEachBody(world, [&](GameObject o) {
    auto it = bodies_.find(key(o));
    if (it == bodies_.end()) return;
    Track& t = it->second;
    Pose now = poseOf(o);
    // Placed by the game since the step: drawn where it was put.
    if (now != t.after) t = {now, now};
    if (t.before == t.after) return;
    Pose drawn = between(t);
    // Takes the actual pose to the drawn one. Multiplied on the left of a world matrix, it carries
    // children along and leaves scale alone.
    corrections_[key(o)] = rigid(drawn.position, drawn.rotation) * glm::inverse(rigid(now.position, now.rotation));
  });

  std::unordered_map<std::uint64_t, CameraTrack> cameras;
  views_.clear();
  for (Component* c : world.componentsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    GameObject o = c->gameObject();
    Pose now = poseOf(o);
    auto it = cameras_.find(key(o));
    CameraTrack ct = it == cameras_.end() ? CameraTrack{{now, now}, true} : it->second;
    // Cameras are sampled here and not in afterStep, so their two poses lie a draw apart even when
    // several steps ran in between.
    if (stepsSinceDraw_ > 0) {
      ct.track = {ct.track.after, now};
    } else {
      // A frame without a step shows whether the camera moves by itself.
      ct.followsSteps = now == ct.track.after;
      if (!ct.followsSteps) ct.track = {now, now};
    }
    if (ct.followsSteps && ct.track.before != ct.track.after) {
      Pose drawn = between(ct.track);
      glm::mat4 drawnWorld = rigid(drawn.position, drawn.rotation);
      views_[key(o)] = glm::inverse(drawnWorld);
      // What hangs from the camera (backdrops, parallax rows) stays with its view.
      corrections_[key(o)] = drawnWorld * glm::inverse(rigid(now.position, now.rotation));
    }
    cameras[key(o)] = ct;
  }
  cameras_ = std::move(cameras);
  stepsSinceDraw_ = 0;
}

glm::mat4 BodySmoothing::placement(GameObject o) const {
  glm::mat4 world = o.localToWorld();
  if (corrections_.empty()) return world;
  // Stops at the nearest corrected ancestor: its correction already comes from world poses, so
  // those further up must not be added.
  for (GameObject a = o; a; a = a.parent())
    if (auto it = corrections_.find(key(a)); it != corrections_.end()) return it->second * world;
  return world;
}

glm::mat4 BodySmoothing::view(const Camera& camera) const {
  auto it = views_.find(key(camera.gameObject()));
  return it != views_.end() ? it->second : camera.view();
}

}  // namespace bg
