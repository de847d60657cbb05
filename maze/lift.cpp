/*
 * Starts a platform's animation a set time after the ball first enters its trigger volume, and
 * passes the ball's contacts to the board above it. Trigger contacts set the flags through ballOn,
 * and update does the timing from them.
 */
#include "maze/lift.h"

#include "maze/mouse_rotation.h"
#include "platform/animator.h"
#include "platform/engine.h"

namespace bg {

namespace {

bool isBall(const Contact& c) { return c.other.alive() && c.other.compareTag("Player"); }

}  // namespace

void Lift::start() {
  // The animator stays off until the timer in update turns it on; otherwise the platform could
  // leave without the ball.
  if (auto* animation = gameObject().getComponent<Animator>()) animation->setEnabled(false);
}

void Lift::update() {
  if (!collided) return;
  timer += engine().time().deltaTime();
  if (timer >= startAfter)
    if (auto* animation = gameObject().getComponent<Animator>(); animation && !animation->enabled())
      animation->setEnabled(true);
}

void Lift::ballOn(const Contact& c) {
  if (!isBall(c)) return;
  // Only ballInside is cleared when the ball leaves, so the timer runs on from the first touch.
  collided = true;
  ballInside = true;
  // The search for the board begins at the parent, and a platform without one reports to nobody.
  if (GameObject parent = gameObject().parent())
    if (auto* board = parent.getComponentInParent<MouseRotation>()) board->ballTouches(c.other);
}

void Lift::onTriggerBegin(const Contact& c) { ballOn(c); }
void Lift::onTriggerStay(const Contact& c) { ballOn(c); }
void Lift::onTriggerEnd(const Contact& c) {
  if (isBall(c)) ballInside = false;
}
// The platform's own contacts keep the ball on the board without moving the lift.
void Lift::onContactBegin(const Contact& c) {
  if (!isBall(c)) return;
  if (GameObject parent = gameObject().parent())
    if (auto* board = parent.getComponentInParent<MouseRotation>()) board->ballTouches(c.other);
}
void Lift::onContactStay(const Contact& c) { onContactBegin(c); }
void Lift::onContactEnd(const Contact& c) {
  if (!isBall(c)) return;
  if (GameObject parent = gameObject().parent())
    if (auto* board = parent.getComponentInParent<MouseRotation>()) board->onContactEnd(c);
}

}  // namespace bg
