#include "platform/physics/contacts.h"

#include <algorithm>
#include <utility>

#include "platform/world_detail.h"

namespace bg::physics {

void ContactTracker::touching(Touch t) {
  if (t.a.collider > t.b.collider) {
    std::swap(t.a, t.b);
    t.normal = -t.normal;
  }
  current_.push_back({Key{t.a.collider, t.b.collider, t.trigger}, t});
}

void ContactTracker::forget(std::uint32_t collider) {
  auto involves = [&](const Pair& p) { return p.key.a == collider || p.key.b == collider; };
  std::erase_if(previous_, involves);
  std::erase_if(current_, involves);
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
  World* w = target.world();
  if (!w) return;
  // By index, looked up again each time: a hook may end or switch off the
  // object, or add components to it.
  for (std::size_t i = 0;; ++i) {
    const ObjectData* d = worldDetail(*w).data(target.id());
    if (!d || d->destroying || !d->activeInHierarchy || i >= d->components.size()) return;
    Component* component = d->components[i].get();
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
  // Two colliders can meet in several places (compound bodies): the first counts.
  std::stable_sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 current_.end());

  // Walk both sorted lists: new pairs begin, kept ones stay, missing ones end.
  events_.clear();
  auto prev = previous_.begin();
  for (const Pair& p : current_) {
    while (prev != previous_.end() && prev->key < p.key) events_.push_back({Moment::End, (prev++)->touch});
    bool kept = prev != previous_.end() && prev->key == p.key;
    if (kept) ++prev;
    events_.push_back({kept ? Moment::Stay : Moment::Begin, p.touch});
  }
  for (; prev != previous_.end(); ++prev) events_.push_back({Moment::End, prev->touch});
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
  if (events_.empty()) {
    events.clear();
    events_.swap(events);  // keep the room
  }
}

}  // namespace bg::physics
