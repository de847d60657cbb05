#pragma once
// Player_Controller: the tower game's ball. A 3D body under gravity that
// bounces straight up whenever it lands on a disc part; it keeps the combo of
// discs fallen past since the last landing, smashes the disc it lands on with a
// combo of 3 or more (a perfect landing), asks the controller to end the game
// when it touches an enemy part with a smaller combo, and collects diamonds.
//
// The ball moves only up and down, so a part can sink into it: by a fast fall
// or by the tower turning a part into it. Whatever touches it from above is a
// landing on the part's top, and a ball lying still on a part lands again: it
// always bounces off the top and never rests inside a part. Deaths count only
// in a game being played.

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
  void fixedUpdate() override;
  void onContactBegin(const Contact& contact) override;
  void onContactStay(const Contact& contact) override;
  void onTriggerBegin(const Contact& contact) override;

 private:
  static bool isPart(GameObject o);
  void Bounce();
  void PerfectLanding(GameObject part);
  // A landing on a part: bounce, perfect landing or game over, by tag and combo.
  void Land(GameObject part);
  // Puts the ball on the part's top when it has sunk into it; false when the
  // part lies above the ball (no landing).
  bool SettleOnTop(GameObject part);

  // A staying contact while the ball rises faster than this share of a bounce
  // is the bounce leaving, not a rest.
  static constexpr float kLeaving = 0.5f;
  float stepStartY_ = 0.0f;  // the ball's height before the current physics step
};

}  // namespace bg
