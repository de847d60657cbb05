/*
 * Turns touches and mouse hover into enter, leave, down, up and click calls on scene objects. For
 * each pointer, the screen point goes through the sorted raycasters, and the first hit is traded
 * for the nearest object at or above it that handles pointers. Comparing that with the object
 * remembered under the pointer's id yields leave and enter, which go out before down, up and
 * click. The remembered state lasts between frames until the touch ends.
 */
#include "platform/pointer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/world.h"

namespace bg {

void PointerEvents::add(PointerRaycaster* raycaster) {
  raycasters_.push_back(raycaster);
  std::stable_sort(raycasters_.begin(), raycasters_.end(),
                   [](const PointerRaycaster* a, const PointerRaycaster* b) { return a->priority() < b->priority(); });
}

void PointerEvents::remove(PointerRaycaster* raycaster) { std::erase(raycasters_, raycaster); }

GameObject PointerEvents::hovered(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.over.alive() ? it->second.over : GameObject();
}

namespace {
// The hit object, or the nearest object above it with a component that takes
// pointer moments, as a label on a button passes its click to the button.
GameObject receiver(GameObject hit) {
  for (GameObject o = hit; o.alive(); o = o.parent())
    for (Component* c : o.components())
      if (c->isActiveAndEnabled() && c->handlesPointer()) return o;
  // With no handler above it the hit itself is returned, so it still hides whatever later
  // raycasters would find.
  return hit;
}
}  // namespace

GameObject PointerEvents::cast(Engine& engine, glm::vec2 screen) {
  for (PointerRaycaster* r : raycasters_)
    if (GameObject hit = r->raycast(engine, screen); hit.alive()) return receiver(hit);
  return {};
}

namespace {
template <class Hook>
void deliver(GameObject target, const PointerEvent& e, Hook hook) {
  if (!target.alive() || !target.activeInHierarchy()) return;
  for (Component* c : target.components()) {
    if (!target.alive()) return;
    if (c->isActiveAndEnabled()) (c->*hook)(e);
  }
}
}  // namespace

void PointerEvents::update(Engine& engine) {
  if (raycasters_.empty()) return;
  const Input& input = engine.input();
  for (const Touch& t : input.touches()) {
    PointerEvent e{t.fingerId, t.position};
    State& s = pointers_[t.fingerId];
    GameObject hit = cast(engine, t.position);
    if (!(hit == s.over)) {
      deliver(s.over, e, &Component::onPointerLeave);
      s.over = hit;
      deliver(hit, e, &Component::onPointerEnter);
    }
    if (t.phase == TouchPhase::Began) {
      s.pressed = hit;
      deliver(hit, e, &Component::onPointerDown);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      GameObject pressed = s.pressed;
      deliver(pressed, e, &Component::onPointerUp);
      // A click needs press and release on the same object: down on A and up on B gives A its up
      // but neither a click.
      if (t.phase == TouchPhase::Ended && pressed.alive() && pressed == hit) deliver(hit, e, &Component::onPointerClick);
      // A finger that lifts leaves what it was over.
      deliver(s.over, e, &Component::onPointerLeave);
      pointers_.erase(t.fingerId);
    }
  }
  // A mouse over an object without a press: enter and leave follow it.
  bool primaryTouch = false;
  // Touch 0 and the mouse share entry 0, so a touch with that id, even one that ended in the loop
  // above, keeps the hover pass from using the entry this frame.
  for (const Touch& t : input.touches()) primaryTouch = primaryTouch || t.fingerId == 0;
  if (!primaryTouch && input.hovering()) {
    PointerEvent e{0, input.pointerPosition()};
    State& s = pointers_[0];
    GameObject hit = cast(engine, e.position);
    if (!(hit == s.over)) {
      deliver(s.over, e, &Component::onPointerLeave);
      s.over = hit;
      deliver(hit, e, &Component::onPointerEnter);
    }
  }
}

}  // namespace bg
