/*
 * Writes the object's local scale from two sources. Each frame update() runs at most one pulse,
 * chosen by tag; the frame time only advances that pulse's clock, while the scale step is a fixed
 * share per call. The pointer handlers overwrite the scale and leave the clocks alone, so a
 * running pulse carries on from the new value in the phase it had reached.
 */
#include "shell/button_effect.h"

#include "platform/engine.h"

namespace bg {

void ButtonEffect::update() {
  GameObject self = gameObject();
  float dt = engine().time().deltaTime();
  if (self.compareTag(kSingleTag)) singleDirectionPulse(dt);
  else if (self.compareTag(kSlowTag)) slowPulse(dt);
}

void ButtonEffect::singleDirectionPulse(float dt) {
  static constexpr float kCap = 1.15f;
  GameObject self = gameObject();
  glm::vec3 s = self.localScale();
  timer1 += dt;
  if (timer1 > 0.0f && timer1 <= 0.5f) {
    s.x += s.x * scaleSpeed1;
    // Reaching the cap also resets y and z, so a pointer scale of 1.2 on all axes becomes (1.15,
    // 1, 1) on the next frame of this phase.
    if (s.x > kCap) s = {kCap, 1.0f, 1.0f};
  } else if (timer1 > 0.5f && timer1 <= 1.0f) {
    s.x -= s.x * scaleSpeed1;
    if (s.x < 1.0f) s = glm::vec3(1.0f);
  } else if (timer1 > 1.0f && timer1 <= 1.5f) {
    s.y += s.y * scaleSpeed1;
    if (s.y > kCap) s = {1.0f, kCap, 1.0f};
  } else if (timer1 > 1.5f && timer1 <= 2.0f) {
    s.y -= s.y * scaleSpeed1;
    if (s.y < 1.0f) s = glm::vec3(1.0f);
  } else {
    timer1 = 0.0f;
    return;
  }
  self.setLocalScale(s);
}

void ButtonEffect::slowPulse(float dt) {
  GameObject self = gameObject();
  glm::vec3 s = self.localScale();
  timer2 += dt;
  if (timer2 >= 0.0f && timer2 < 0.6f) {
    self.setLocalScale(s + s * scaleSpeed2);
  } else if (timer2 >= 0.6f && timer2 < 1.2f) {
    // Growing and shrinking by the same share does not cancel out: 1.0015 * 0.9985 is just under
    // 1, hence the snap to 1 below.
    self.setLocalScale(s - s * scaleSpeed2);
  } else if (s.x < 1.0f) {
    // Snap back and look again next frame before the next breath.
    self.setLocalScale(glm::vec3(1.0f));
  } else {
    timer2 = 0.0f;
  }
}

void ButtonEffect::onPointerEnter(const PointerEvent&) { gameObject().setLocalScale(glm::vec3(1.2f)); }
void ButtonEffect::onPointerDown(const PointerEvent&) { gameObject().setLocalScale(glm::vec3(0.8f)); }
void ButtonEffect::onPointerUp(const PointerEvent&) { gameObject().setLocalScale(glm::vec3(1.2f)); }
void ButtonEffect::onPointerLeave(const PointerEvent&) { gameObject().setLocalScale(glm::vec3(1.0f)); }

}  // namespace bg
