/*
 * Marks the ball's touches on the tower with paint. Start gives the trail and both bursts the
 * ball's colour, while each splash reads that colour again when it is made. A contact with a
 * "Cheese" or "Enemy" part first makes room on the disc, then spawns a splash parented to the part
 * and plays the burst for that tag. The list of splashes, oldest first, ties the contacts
 * together.
 */
#include "tower/paint_management.h"

#include "platform/engine.h"
#include "platform/math.h"
#include "tower/cheese_behavior.h"

namespace bg {

namespace {

void play(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.get()) s->play();
}

}  // namespace

Color Paint_Management::ballColor() const {
  auto* renderer = gameObject().getComponent<MeshRenderer>();
  return renderer ? tintOf(renderer->material) : Color(1.0f);
}

void Paint_Management::start() {
  const Color c = ballColor();
  if (TrailRenderer* t = trailRenderer.get()) {
    t->startColor = c;
    // The end colour keeps the same red, green and blue, so the trail fades out without shifting
    // hue.
    t->endColor = {c.x, c.y, c.z, 0.0f};
  }
  if (ParticleSystem* p = paintParticleSystem.get()) p->startColor = c;
  if (ParticleSystem* p = paintParticleSystem1.get()) p->startColor = c;
  lastPosition_ = gameObject().position();
}

void Paint_Management::lateUpdate() {
  const glm::vec3 now = gameObject().position();
  if (glm::distance(now, lastPosition_) > kJump)
    if (TrailRenderer* t = trailRenderer.get()) t->clear();
  // Updated after a jump too, so one jump clears the trail once.
  lastPosition_ = now;
}

void Paint_Management::onContactBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!other) return;
  if (other.compareTag("Cheese")) {
    SpawnPaintSplash(other);
    play(paintParticleSystem);
  } else if (other.compareTag("Enemy")) {
    SpawnPaintSplash(other);
    play(paintParticleSystem1);
  }
}

// Must run before the new splash is added: with 8 on the disc the oldest goes, 7 stay, and the new
// one makes 8 again.
void Paint_Management::KeepRoomFor(GameObject disc) {
  // Splashes that died elsewhere leave dead entries, which would count towards the bound and push
  // out live ones.
  std::erase_if(splashes_, [](const Splash& s) { return !s.splash.alive(); });
  int count = 0;
  for (const Splash& s : splashes_) count += s.disc == disc;
  for (auto it = splashes_.begin(); count >= kSplashesPerDisc && it != splashes_.end();) {
    if (it->disc != disc) {
      ++it;
      continue;
    }
    destroy(it->splash);  // the oldest goes
    it = splashes_.erase(it);
    --count;
  }
}

void Paint_Management::SpawnPaintSplash(GameObject part) {
  GameObject holder = part.parent();
  // The search starts at the part's parent; a part with no disc above it counts as its own disc.
  auto* owner = holder ? holder.getComponentInParent<Cheese_Behavior>() : nullptr;
  const GameObject disc = owner ? owner->gameObject() : part;
  KeepRoomFor(disc);
  const glm::vec3 ball = gameObject().position();
  const glm::vec3 at{ball.x, part.position().y - kSplashDrop, ball.z};
  GameObject splash =
      engine().templates().spawn(world(), paintSplashPrefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), part);
  if (!splash) return;
  splashes_.push_back({disc, splash});
  splash.setLocalScale(glm::vec3(paintSplashScale));
  // Forward straight up: the flat splash lies on the part.
  splash.setRotation(eulerToQuat({-90.0f, 0.0f, 0.0f}));
  glm::vec3 euler = splash.localEulerAngles();
  euler.y = float(engine().random().range(0, 360));
  splash.setLocalEulerAngles(euler);
  if (auto* sprite = splash.getComponent<SpriteRenderer>()) sprite->color = ballColor();
}

}  // namespace bg
