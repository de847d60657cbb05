#include "maze/mouse_rotation.h"

#include <algorithm>

#include "maze/lift.h"
#include "maze/maze_rules.h"
#include "maze/q_button_canvas.h"
#include "platform/engine.h"
#include "platform/physics/physics3d.h"

namespace bg {

namespace {

constexpr float kDegreesPerRadian = 0.017453292f;

bool isBall(const Contact& c) { return c.other.alive() && c.other.compareTag("Player"); }

}  // namespace

void MouseRotation::start() {
  initialY = gameObject().eulerAngles().y;
  if (GameObject canvas = findWithTag("ButtonCanvas")) buttonCanvas = canvas.getComponent<QButtonCanvas>();
}

void MouseRotation::tilt(float aboutX, float aboutZ) {
  gameObject().rotate({aboutX, 0.0f, 0.0f}, Space::World);
  gameObject().rotate({0.0f, 0.0f, aboutZ}, Space::World);
}

void MouseRotation::lateUpdate() {
  Engine& e = engine();
  const Input& in = e.input();
  const float dt = e.time().deltaTime();
  if (collided) {
    if (in.touchCount() > 0 && in.touch(0).phase == TouchPhase::Moved) {
      const glm::vec2 d = in.touch(0).deltaPosition;
      const float k = rotSpeed / 18.0f * kDegreesPerRadian * dt;
      tilt(d.x * k, d.y * k);
    }
    // Keys tilt as a drag the same way would: right and up as a drag right and up.
    const float right = float(in.keyHeld(Key::Right) || in.keyHeld(Key::D)) -
                        float(in.keyHeld(Key::Left) || in.keyHeld(Key::A));
    const float up = float(in.keyHeld(Key::Up) || in.keyHeld(Key::W)) -
                     float(in.keyHeld(Key::Down) || in.keyHeld(Key::S));
    // A game controller's left stick tilts the same way, as far as it is pushed.
    const glm::vec2 stick = in.stick();
    const float across = std::clamp(right + stick.x, -1.0f, 1.0f);
    const float along = std::clamp(up + stick.y, -1.0f, 1.0f);
    if (across != 0.0f || along != 0.0f) tilt(across * keyTiltSpeed * dt, along * keyTiltSpeed * dt);
  }
  const glm::vec3 a = gameObject().eulerAngles();
  gameObject().setEulerAngles({maze::clampAngle(a.x, xClamp.x, xClamp.y), initialY,
                               maze::clampAngle(a.z, zClamp.x, zClamp.y)});
}

void MouseRotation::ballTouches(GameObject ball) {
  collided = true;
  // The ball turns with the board, or rides the lift it is on.
  GameObject carrier = gameObject();
  for (Lift* lift : gameObject().getComponentsInChildren<Lift>())
    if (lift->ballInside) carrier = lift->gameObject();
  if (!(ball.parent() == carrier)) ball.setParent(carrier, true);
  Physics3D::setGravity(engine(), maze::kBoardGravity);
}

void MouseRotation::ballLeft(GameObject ball) {
  collided = false;
  if (ball.parent()) ball.setParent({}, true);
  Physics3D::setGravity(engine(), maze::kAirGravity);
}

// A contact's first step counts as its stay: the ball is on the board from then.
void MouseRotation::onContactBegin(const Contact& c) {
  if (isBall(c)) ballTouches(c.other);
}

void MouseRotation::onContactStay(const Contact& c) {
  if (isBall(c)) ballTouches(c.other);
}

void MouseRotation::onTriggerBegin(const Contact& c) {
  if (isBall(c)) ballTouches(c.other);
}

void MouseRotation::onTriggerStay(const Contact& c) {
  if (isBall(c)) ballTouches(c.other);
}

void MouseRotation::onContactEnd(const Contact& c) {
  if (isBall(c)) ballLeft(c.other);
}

}  // namespace bg
