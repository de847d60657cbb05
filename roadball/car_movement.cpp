/*
 * Drives a car by working out one row per frame from its direction and road axis, then writing
 * yaw, velocity and position from it. Only dir and the coordinate along the road carry over
 * between frames; the lane coordinate and height are set anew each frame, so a car pushed sideways
 * is back on its lane at the next update.
 */
#include "roadball/car_movement.h"

#include "platform/engine.h"
#include "roadball/bgame_manager.h"
#include "roadball/waypoints.h"

namespace bg {

DriveRow driveRow(CarMovement::Direction dir, bool vertical, float v, float r, glm::vec3 p) {
  using D = CarMovement::Direction;
  constexpr float y = CarMovement::kHeight;
  constexpr float end = CarMovement::kTurnAt;
  DriveRow row;
  if (dir == D::Right && !vertical) row = {90.0f, {p.x, y, r}, {v, 0.0f, 0.0f}, p.x > end};
  else if (dir == D::Right) row = {0.0f, {r, y, p.z}, {0.0f, 0.0f, v}, p.z > end};
  else if (!vertical) row = {-90.0f, {p.x, y, -r}, {-v, 0.0f, 0.0f}, p.x < -end};
  else row = {180.0f, {-r, y, p.z}, {0.0f, 0.0f, -v}, p.z < -end};
  return row;
}

void CarMovement::start() {
  rgbd = gameObject().getComponent<Rigidbody>();
  if (!Waypoints::points.empty()) target = Waypoints::points.front();
}

void CarMovement::update() {
  BGameManager* manager = BGameManager::_gameManager.get();
  if (!manager || manager->isMenu) return;
  Rigidbody* body = rgbd.get();
  if (!body || !body->enabled()) return;
  GameObject car = gameObject();
  const glm::vec3 here = car.localPosition();
  const DriveRow row = driveRow(dir, vertical, veclocity, Rodeside, here);
  car.setLocalEulerAngles({0.0f, row.yaw, 0.0f});
  body->setVelocity(row.velocity);
  // A kinematic body goes where it is put: the car takes this frame's stretch itself.
  const glm::vec3 step = body->isKinematic() ? row.velocity * engine().time().deltaTime() : glm::vec3(0.0f);
  car.setLocalPosition(row.lanePosition + step);
  // The test used the position before this step, so the reversal shows next frame: with the
  // default offset, a right-bound car at x 40.1 moves from z 1.5 to -1.5 and heads back.
  if (row.turns) dir = dir == Direction::Right ? Direction::Left : Direction::Right;
}

}  // namespace bg
