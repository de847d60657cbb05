#pragma once
// RoadBallBot: a player for the road ball game, on with --bot
// (Engine::botPlays). It plays only through the input a player gives: it taps
// the play and restart buttons where they are on the screen, and in play it
// holds one finger on the touch area and drags it towards the nearest object
// the ball can swallow that it can see, away from the chasers near it. When
// the ball makes no headway it gives up on that object for a while.

#include <string>
#include <vector>

#include "platform/scene_graph.h"

namespace bg {

class RoadBallBot : public Component {
  BG_COMPONENT(RoadBallBot)
 public:
  GameObject ball;
  GameObject town;           // everything swallowable is below it
  GameObject playButton;     // on the start menu
  GameObject restartButton;  // on the time-up screen
  float dragPixels = 140.0f; // how far the finger leads the press point
  float fleeRange = 4.0f;    // metres beyond the chaser's and the ball's size

  void start() override;
  void update() override;

 private:
  struct Skipped {
    GameObject object;
    double until = 0.0;
  };
  void tapButton(GameObject button);
  void press(glm::vec2 at);
  void moveTo(glm::vec2 at);
  void release();
  void play();
  GameObject chooseTarget(glm::vec3 from, float radius);
  glm::vec2 awayFromChasers(glm::vec3 from, float radius) const;
  bool skipped(GameObject o, double now) const;
  float ballRadius() const;

  std::vector<GameObject> swallowable_;
  std::vector<GameObject> chasers_;
  std::vector<Skipped> skipped_;
  GameObject target_;
  bool fingerDown_ = false;
  glm::vec2 home_{0.0f};
  glm::vec2 finger_{0.0f};
  float idle_ = 0.0f;
  int lastPhase_ = -1;
  glm::vec3 lastCheck_{0.0f};
  double checkAt_ = 0.0;
  double wanderUntil_ = 0.0;
  double chooseAt_ = 0.0;
  glm::vec2 wander_{0.0f};
  bool reported_ = false;
};

}  // namespace bg
