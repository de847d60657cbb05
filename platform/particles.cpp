/*
 * Moves particles and trail points forward by the frame time and leaves the results for a renderer
 * to read. A particle system runs on a cycle clock, an emission carry and an index into its
 * bursts; play() resets these but keeps live particles. Each update() moves and expires the
 * existing particles first, then emits, so a new particle is first seen at age zero.
 */
#include "platform/particles.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/world.h"

namespace bg {

void ParticleSystem::awake() {
  // Each system its own stream: seeded from its object so runs repeat.
  random_.seed(std::uint32_t(gameObject().id().index * 2654435761u + 1u));
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
  nextBurst_ = 0;
  // update() walks the bursts by index and stops at the first one not yet due, so they must be in
  // time order.
  std::stable_sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void ParticleSystem::stop() { playing_ = false; }
void ParticleSystem::clear() { particles_.clear(); }

float ParticleSystem::random01() { return float(random_() - random_.min()) / float(random_.max() - random_.min()); }

void ParticleSystem::spawn() {
  if (int(particles_.size()) >= maxParticles) return;
  GameObject o = gameObject();
  // A direction inside the cone around forward.
  float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  // An even spread of z spreads directions evenly over the cone's cap: 180 degrees gives z from -1
  // to 1, 90 degrees gives 0 to 1.
  float z = cosMax + (1.0f - cosMax) * random01();
  float phi = glm::two_pi<float>() * random01();
  float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
  glm::vec3 local{s * std::cos(phi), s * std::sin(phi), z};
  glm::vec3 dir = o.rotation() * local;
  Particle p;
  p.position = o.position() + dir * (radius * random01());
  p.velocity = dir * startSpeed;
  // The floor keeps colorOf() and sizeOf() from dividing by zero.
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

Color ParticleSystem::colorOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.color * glm::mix(Color(1.0f), endColor, t);
}

float ParticleSystem::sizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * glm::mix(1.0f, endSizeFactor, t);
}

void ParticleSystem::update() {
  float dt = engine().time().deltaTime();
  glm::vec3 g = engine().gravity3d() * gravityModifier;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += dt;
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) emit(bursts[nextBurst_++].count);
  // The fraction carries over: 50 per second at 0.016 s gives 0.8 and no particle, then 1.6 and
  // one, leaving 0.6.
  emitCarry_ += rateOverTime * dt;
  int n = int(emitCarry_);
  emitCarry_ -= float(n);
  emit(n);
  if (cycleTime_ >= duration) {
    if (loop) {
      // Subtracting keeps the overshoot, so 1.02 in a one-second cycle restarts at 0.02.
      cycleTime_ -= duration;
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

void TrailRenderer::lateUpdate() {
  // The clock runs even while not emitting, so old points still expire.
  clock_ += engine().time().deltaTime();
  std::erase_if(points_, [&](const Point& p) { return clock_ - p.born > time; });
  if (!emitting) return;
  glm::vec3 at = gameObject().position();
  if (points_.empty() || glm::distance(points_.back().position, at) >= minVertexDistance) points_.push_back({at, clock_});
}

}  // namespace bg
