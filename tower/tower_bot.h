#pragma once
// TowerBot: a player for the tower game, on with --bot (Engine::botPlays). It
// plays only through the input a player gives: it taps the play and replay
// buttons where they are on the screen, and in the game it drags the tower
// with one finger so that a gap comes under the ball, keeping enemy parts away
// from the place the ball lands on.
//
// It reads the disc below the ball from the places of its parts, as a player
// sees them, and turns only while the ball is clear of every disc's slab, so a
// turning part never strikes the ball from the side.

#include <array>

#include "platform/scene_graph.h"

namespace bg {

class Cheese_Spawner;

class TowerBot : public Component {
  BG_COMPONENT(TowerBot)
 public:
  Ref<Cheese_Spawner> tower;
  GameObject ball;
  GameObject playButton;    // pressed on the menu
  GameObject replayButton;  // pressed on the game-over screen
  float ballRadius = 0.25f;
  float discTop = 0.19f;     // below a disc's origin: its top surface
  float discBottom = 0.39f;  // below a disc's origin: its bottom surface
  float sectorDegrees = 30.0f;  // the arc one disc part covers
  float maxTurnPerFrame = 9.0f;  // degrees; a quick but human drag

  int discsPassed = 0;  // counted from the combo
  static constexpr int kMilestone = 15;

  void update() override;

  // What lies under the ball's circle on one disc, every kStep degrees of
  // turn: the turn that brings the ball over a gap, or away from an enemy
  // part; 0 when the place under the ball is fine as it is.
  static constexpr int kStep = 6;
  static constexpr int kSamples = 360 / kStep;
  enum class Under : unsigned char { Gap, Cheese, Enemy };
  using Ring = std::array<Under, kSamples>;

 private:
  void tapButton(GameObject button);
  void play();
  void countPasses();
  void press(glm::vec2 at);
  void moveTo(glm::vec2 at);
  void release();
  GameObject discBelow(float y, GameObject& above) const;
  GameObject discAfter(GameObject disc) const;  // the next disc down, or none
  Ring scan(GameObject disc) const;               // all gap for none
  float chooseTurn(const Ring& ring, const Ring& next) const;

  bool fingerDown_ = false;
  glm::vec2 finger_{0.0f};
  float idle_ = 0.0f;
  int lastCombo_ = 0;
  bool milestoneLogged_ = false;
  int lastState_ = -1;
  GameObject planDisc_;     // the disc the plan is for
  float planAngle_ = 0.0f;  // the tower's angle (its x axis, about the vertical) that puts the ball where planned
};

}  // namespace bg
