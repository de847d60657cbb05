#include "platform/physics/contacts.h"

#include <utility>

namespace bg::physics {

void ContactTracker::touching(Touch t) {
  if (t.a.collider > t.b.collider) {
    std::swap(t.a, t.b);
    t.normal = -t.normal;
  }
  // Two colliders can meet in several places (compound bodies): the first counts.
  current_.try_emplace(Key{t.a.collider, t.b.collider}, t);
}

void ContactTracker::forget(std::uint32_t collider) {
  std::erase_if(previous_, [&](const auto& e) { return e.first.first == collider || e.first.second == collider; });
  std::erase_if(current_, [&](const auto& e) { return e.first.first == collider || e.first.second == collider; });
}

void ContactTracker::clear() {
  previous_.clear();
  current_.clear();
}

namespace {

using Hook = void (Component::*)(const Contact&);

Hook hookFor(bool trigger, int moment) {
  static constexpr Hook contact[] = {&Component::onContactBegin, &Component::onContactStay, &Component::onContactEnd};
  static constexpr Hook triggerHooks[] = {&Component::onTriggerBegin, &Component::onTriggerStay, &Component::onTriggerEnd};
  return trigger ? triggerHooks[moment] : contact[moment];
}

void deliverTo(GameObject target, const Contact& c, Hook hook) {
  if (!target.alive() || !target.activeInHierarchy()) return;
  for (Component* component : target.components()) {
    // A hook before may have ended the object or switched it off.
    if (!target.alive() || !target.activeInHierarchy()) return;
    if (component->isActiveAndEnabled()) (component->*hook)(c);
  }
}

void deliverSide(const Side& self, const Side& other, glm::vec3 point, glm::vec3 normal, Hook hook) {
  // The other collider's object, as the games test its name and tag.
  if (!other.object.alive()) return;
  Contact c{other.object, point, normal, other.velocity - self.velocity};
  deliverTo(self.object, c, hook);
  if (self.bodyObject.alive() && !(self.bodyObject == self.object)) deliverTo(self.bodyObject, c, hook);
}

}  // namespace

void ContactTracker::dispatch() {
  events_.clear();
  for (auto& [key, touch] : current_)
    events_.push_back({previous_.contains(key) ? Moment::Stay : Moment::Begin, touch});
  for (auto& [key, touch] : previous_)
    if (!current_.contains(key)) events_.push_back({Moment::End, touch});
  previous_.swap(current_);
  current_.clear();

  // Hooks may change the worlds (and this tracker): run over a copy.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) {
    Hook hook = hookFor(e.touch.trigger, int(e.moment));
    deliverSide(e.touch.a, e.touch.b, e.touch.point, e.touch.normal, hook);
    deliverSide(e.touch.b, e.touch.a, e.touch.point, -e.touch.normal, hook);
  }
  if (events_.empty()) events_.swap(events);  // keep the capacity
}

}  // namespace bg::physics
