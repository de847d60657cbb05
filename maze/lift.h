#pragma once
// Lift, on a lift's platform inside a board: once the ball has been on it for
// `startAfter` seconds its animation starts and plays on. The platform is part
// of the board: what it meets, the board hears.

#include "platform/scene_graph.h"

namespace bg {

class Lift : public Component {
  BG_COMPONENT(Lift)
 public:
  float startAfter = 1.0f;
  float timer = 0.0f;
  bool collided = false;   // the ball has touched the lift; never cleared
  bool ballInside = false; // the ball is in the lift's volume now

  void start() override;
  void update() override;
  void onTriggerBegin(const Contact& c) override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerEnd(const Contact& c) override;
  void onContactBegin(const Contact& c) override;
  void onContactStay(const Contact& c) override;
  void onContactEnd(const Contact& c) override;

 private:
  void ballOn(const Contact& c);
};

}  // namespace bg
