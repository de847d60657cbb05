/*
 * Forwards a component's requests to its world: lookups and destruction go to World itself, while
 * enabling, routines and delayed calls go through worldDetail. Without a world most calls do
 * nothing or return an empty result; setEnabled then keeps the flag in the component, and engine()
 * requires a world. Routines and delayed calls are registered under the component, so they can be
 * stopped together.
 */
#include "platform/engine.h"
#include "platform/world_detail.h"

namespace bg {

const OperationTable& Component::operations() const {
  static const OperationTable none;
  return none;
}

void Component::setEnabled(bool enabled) {
  if (world_) worldDetail(*world_).setEnabled(*this, enabled);
  else enabled_ = enabled;
}

Engine& Component::engine() const {
  BG_CHECK(world_, "a detached component has no engine");
  return world_->engine();
}

GameObject Component::find(std::string_view name) const { return world_ ? world_->find(name) : GameObject(); }

GameObject Component::findWithTag(std::string_view tag) const {
  return world_ ? world_->findWithTag(tag) : GameObject();
}

void Component::destroy(GameObject object, float delaySeconds) const {
  if (world_) world_->destroy(object, delaySeconds);
}

RoutineId Component::startCoroutine(Routine routine) {
  if (!world_) return {};
  return worldDetail(*world_).startRoutine(*this, std::move(routine));
}

void Component::stopCoroutine(RoutineId id) {
  if (world_) worldDetail(*world_).stopRoutine(id);
}

void Component::stopAllCoroutines() {
  if (world_) worldDetail(*world_).stopRoutines(*this);
}

void Component::invoke(std::function<void()> call, float delaySeconds) {
  if (world_) worldDetail(*world_).addInvoke(*this, std::move(call), delaySeconds, 0.0);
}

void Component::invokeRepeating(std::function<void()> call, float delaySeconds, float intervalSeconds) {
  if (!world_) return;
  // addInvoke gets interval 0 for a single call, as both invoke overloads pass it, so a repeating
  // call must be above 0.
  if (intervalSeconds <= 0.0f) {
    engine().log().error("invokeRepeating needs an interval above 0");
    return;
  }
  worldDetail(*world_).addInvoke(*this, std::move(call), delaySeconds, intervalSeconds);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
  if (!world_) return;
  const Operation* op = findOperation(operations(), operation);
  // Checked now, so a wrong name is logged at the call and not after the delay.
  if (!op || op->kind != ArgKind::None) {
    engine().log().errorf("invoke: {} has no operation {} without argument", typeName(), operation);
    return;
  }
  // The closure keeps `op`, so the table behind operations() must outlive the delay.
  worldDetail(*world_).addInvoke(*this, [this, op] { op->invoke(*this, Arg{}); }, delaySeconds, 0.0);
}

void Component::cancelInvoke() {
  if (world_) worldDetail(*world_).cancelInvokes(*this);
}

bool Component::isInvoking() const { return world_ && worldDetail(*world_).invoking(*this); }

}  // namespace bg
