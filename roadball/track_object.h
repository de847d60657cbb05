#pragma once
// TrackObject: the chasers' wandering target. From the start, and every five
// seconds after, it jumps to a random place of the town's middle: whole metres
// from -30 to 29 on x and z, on the ground.

#include "platform/scene_graph.h"

namespace bg {

class TrackObject : public Component {
  BG_COMPONENT(TrackObject)
 public:
  static constexpr float kEverySeconds = 5.0f;
  static constexpr int kLow = -30;
  static constexpr int kHigh = 30;  // excluded

  void start() override;
  void Jump();
};

}  // namespace bg
