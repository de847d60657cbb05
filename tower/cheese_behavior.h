#pragma once
// Cheese_Behavior: one disc of the tower. It notices, each physics step, when
// the ball has fallen past it, counts the pass into the combo and the score,
// and bursts: it leaves the tower, its parts fly apart as loose bodies that the
// ball no longer meets, and the disc is gone a second later.
//
// A disc's direct children that have children of their own hold its parts: the
// first child of each is the part proper (mesh collider, mesh renderer, tag
// "Cheese" or "Enemy"). Other direct children (diamonds) are not parts.

#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class Cheese_Behavior : public Component {
  BG_COMPONENT_OPS(Cheese_Behavior)
 public:
  float forceMagnitude = 250.0f;  // outward push of the parts at a burst
  GameObject player;              // taken from the tower at start
  bool didExplode = false;

  // How far below the disc the ball must be for a pass.
  static constexpr float kPassDepth = 1.0f;
  static constexpr float kLifeAfterBurst = 1.0f;

  void start() override;
  void fixedUpdate() override;

  // Bursts the disc (once): score + 2 x combo, parts fly apart.
  void Explode();
  // Gives every part's own material instance the colour c.
  void TurnCheeseColored(Color c);

  // The disc parts proper, in child order.
  std::vector<GameObject> parts() const;
};

}  // namespace bg
