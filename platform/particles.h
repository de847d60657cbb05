#pragma once
// Particle systems and trail renderers: their simulation is frame logic (it
// runs headless too, on the component's own random stream so it never shifts
// the game's random numbers); the renderer only draws the current state.

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

struct Particle {
  glm::vec3 position{0.0f};  // world
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  Color color{1.0f};
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

class ParticleSystem : public Component {
  BG_COMPONENT(ParticleSystem)
 public:
  // Main settings.
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  float startLifetime = 1.0f;
  float startSpeed = 3.0f;
  float startSize = 0.2f;
  Color startColor{1.0f};
  float gravityModifier = 0.0f;  // share of the engine's 3D gravity
  int maxParticles = 1000;
  int sortingOrder = 0;  // among sprites and other things that blend
  MaterialPtr material;  // optional: its "_Color" tints every particle
  // Emission: per second while playing, and bursts in the cycle.
  float rateOverTime = 0.0f;
  std::vector<ParticleBurst> bursts;
  // Shape: directions in a cone around the object's forward axis (180: a sphere).
  float coneAngle = 180.0f;
  float radius = 0.0f;  // start points inside a ball of this radius
  // Over the lifetime: size and colour go from the start values to these shares.
  float endSizeFactor = 0.0f;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // multiplies startColor at the end of life

  void play();
  void stop();   // stops emitting; live particles finish their lives
  void clear();
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The colour and size of a particle at its age.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  void awake() override;
  void update() override;

 private:
  void spawn();
  float random01();

  std::vector<Particle> particles_;
  std::minstd_rand random_{12345u};
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::size_t nextBurst_ = 0;
};

// A ribbon behind a moving object: points dropped as it moves, fading over `time`.
class TrailRenderer : public Component {
  BG_COMPONENT(TrailRenderer)
 public:
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  Color startColor{1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  int sortingOrder = 0;
  MaterialPtr material;  // optional: its "_Color" tints the ribbon

  struct Point {
    glm::vec3 position;
    float born;
  };
  void clear() { points_.clear(); }
  const std::deque<Point>& points() const { return points_; }
  float now() const { return clock_; }

  void onEnable() override { clear(); }
  void lateUpdate() override;

 private:
  std::deque<Point> points_;
  float clock_ = 0.0f;
};

}  // namespace bg
