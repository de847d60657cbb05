#pragma once
// CarMovement: a car that drives back and forth along a straight road of its
// parent's frame (the road object), on the right-hand lane of its direction,
// and turns round 40 metres from the road's middle. A car the ball has
// swallowed has lost its body and never drives again.
//
// Cars are kinematic bodies: they move along their lane at their velocity each
// frame, so they never shove each other at a crossing, and they push the ball
// aside as a car would.

#include "platform/physics/physics3d.h"
#include "platform/scene_graph.h"

namespace bg {

class CarMovement : public Component {
  BG_COMPONENT(CarMovement)
 public:
  enum class Direction { Left = 0, Right = 1 };
  static constexpr float kTurnAt = 40.0f;
  static constexpr float kHeight = 0.1f;

  // Scene values.
  float veclocity = 4.0f;
  Direction dir = Direction::Right;
  bool vertical = false;  // false: the road runs along x; true: along z
  float Rodeside = 1.5f;

  Ref<Rigidbody> rgbd;  // taken before the first frame
  GameObject target;    // the first route point; the driving does not steer by it

  void start() override;
  void update() override;
};

// One row of the drive table: where a car in this direction on this kind of
// road is held and how it moves.
struct DriveRow {
  float yaw = 0.0f;            // degrees about the vertical axis
  glm::vec3 lanePosition{0.0f};  // the local position, keeping the coordinate along the road
  glm::vec3 velocity{0.0f};
  bool turns = false;          // past the end of the road: reverse for the next frame
};
DriveRow driveRow(CarMovement::Direction dir, bool vertical, float velocity, float laneOffset, glm::vec3 position);

}  // namespace bg
