#pragma once
// Player_Controller: the tower game's ball. A 3D body under gravity that
// bounces straight up whenever it lands on a disc part; it keeps the combo of
// discs fallen past since the last landing, smashes the disc it lands on with a
// combo of 3 or more (a perfect landing), asks the controller to end the game
// when it touches an enemy part with a smaller combo, and collects diamonds.

#include "platform/audio.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class Player_Controller : public Component {
  BG_COMPONENT(Player_Controller)
 public:
  // Discs fallen past since the last landing: +1 per pass (Cheese_Behavior),
  // 0 at every landing.
  static inline int cheeseCombo = 0;
  // Request of the controller: back to the starting place (served next frame).
  static inline bool resetTrigger = false;

  // A landing with at least this combo smashes the disc.
  static constexpr int kPerfectCombo = 3;
  // The colour a perfectly landed disc turns: (0, 125, 255) of 255.
  static constexpr Color kPerfectColor = rgba255(0, 125, 255);

  Ref<Rigidbody> thisRigidbody;
  float bounceForce = 5.0f;  // upward speed of a bounce, units per second
  glm::vec3 initialPosition{0.0f};
  Ref<AudioSource> bounceSound, cheesePerfectExplodeSound, diamondSound;

  void start() override;
  void update() override;
  void onContactBegin(const Contact& contact) override;
  void onTriggerBegin(const Contact& contact) override;

 private:
  void Bounce();
  void PerfectLanding(GameObject part);
};

}  // namespace bg
