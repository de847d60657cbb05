#pragma once
// QBallMovement, on a maze level's ball (tag "Player", name "Sphere"): it
// counts the time in the air and loses the level after `airTime` seconds of
// it, damps the horizontal speed in the air, hears its rolling sound only while
// it touches something, and bursts into confetti at the goal (tag "Win"),
// which takes the ball away: the level controller reads that as the win.

#include <glm/glm.hpp>

#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics/physics3d.h"
#include "platform/scene_graph.h"

namespace bg {

class QButtonCanvas;

class QBallMovement : public Component {
  BG_COMPONENT(QBallMovement)
 public:
  static inline Ref<QBallMovement> instance;

  float airTime = 2.0f;
  float timer = 0.0f;
  float drag = 0.98f;
  glm::vec2 trailMinMax{0.3f, 0.1f};
  bool inAir = false;
  bool inplatforms = false;
  GameObject confetti;
  GameObject getDiamondsound;
  Ref<QButtonCanvas> buttonCanvas;
  Ref<Rigidbody> rb;
  Ref<TrailRenderer> trail;
  Ref<AudioSource> audioSource;

  void awake() override;
  void onDestroy() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onContactBegin(const Contact& c) override;
  void onContactStay(const Contact& c) override;
  void onContactEnd(const Contact& c) override;
};

}  // namespace bg
