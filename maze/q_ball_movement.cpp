/*
 * Tracks whether the ball touches anything and turns that into sound volume, air drag, a loss or a
 * win. Contact callbacks set the flags, which update() and fixedUpdate() then read. A loss goes to
 * the canvas by a direct call, but a win is told only by destroying the ball, which the canvas
 * watches for.
 */
#include "maze/q_ball_movement.h"

#include "maze/q_button_canvas.h"
#include "maze/qsoundplay.h"
#include "platform/engine.h"

namespace bg {

void QBallMovement::awake() { instance = this; }

// The handle must not outlive the object (nor the world it points into).
void QBallMovement::onDestroy() {
  if (instance.get() == this) instance = {};
}

void QBallMovement::start() {
  GameObject self = gameObject();
  audioSource = self.getComponent<AudioSource>();
  rb = self.getComponent<Rigidbody>();
  trail = self.getComponent<TrailRenderer>();
  if (GameObject canvas = findWithTag("ButtonCanvas")) buttonCanvas = canvas.getComponent<QButtonCanvas>();
  if (trail) {
    trail->startWidth = trailMinMax.x;
    trail->endWidth = trailMinMax.y;
  }
}

void QBallMovement::update() {
  if (audioSource) audioSource->volume = inplatforms ? 1.0f : 0.0f;
  const bool lost = buttonCanvas && buttonCanvas->lose;
  // Once the canvas has its lose flag set, counting stops, so one fall does not lose the level
  // again.
  if (!inAir || lost) return;
  timer += engine().time().deltaTime();
  if (timer >= airTime) {
    if (Qsoundplay* sound = Qsoundplay::instance.get()) sound->playGameOversound();
    if (buttonCanvas) buttonCanvas->OnLose();
    timer = 0.0f;
  }
}

void QBallMovement::fixedUpdate() {
  if (!inAir || !rb) return;
  const glm::vec3 v = rb->velocity();
  // Applied on each physics step: 0.98 leaves about 36% of the sideways speed after 50 steps. The
  // vertical speed is left to gravity.
  rb->setVelocity({v.x * drag, v.y, v.z * drag});
}

// A contact's first step counts as its stay.
void QBallMovement::onContactBegin(const Contact& c) {
  onContactStay(c);
  if (!c.other.alive() || !c.other.compareTag("Win")) return;
  // After a win is recorded, a further goal contact must not burst confetti or destroy the ball
  // again.
  if (buttonCanvas && buttonCanvas->win) return;
  if (!gameObject().alive()) return;
  if (confetti) {
    // The template waits inactive in the scene; its copy bursts and goes.
    GameObject burst = instantiate(confetti, gameObject().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    burst.setActive(true);
    destroy(burst, 3.0f);
  }
  destroy(gameObject());
}

void QBallMovement::onContactStay(const Contact&) {
  inAir = false;
  inplatforms = true;
  // Only unbroken time in the air counts: a brief touch after 1.9 seconds starts the two seconds
  // afresh.
  timer = 0.0f;
}

void QBallMovement::onContactEnd(const Contact&) {
  inAir = true;
  inplatforms = false;
}

}  // namespace bg
