#pragma once
// Waypoints: the route object of the town; its children, in order, are the
// route points the cars take their first point from.

#include <vector>

#include "platform/scene_graph.h"

namespace bg {

class Waypoints : public Component {
  BG_COMPONENT(Waypoints)
 public:
  static inline std::vector<GameObject> points;

  void awake() override { points = gameObject().children(); }
};

}  // namespace bg
