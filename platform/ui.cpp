/*
 * Decides whether a button can be pressed and runs its handlers: first the bindings by name, then
 * the listeners, each in the order added.
 */
#include "platform/ui.h"

#include "platform/engine.h"

namespace bg {

const OperationTable& Button::ops() {
  static const OperationTable table{op<&Button::Press>("Press")};
  return table;
}

bool Button::pressable() const {
  if (!attached() || !isActiveAndEnabled() || !interactable) return false;
  // Starts at the button's own object and climbs to the root; one enabled group that refuses is
  // enough, while a disabled group is passed over.
  for (GameObject o = gameObject(); o.alive(); o = o.parent())
    if (auto* group = o.getComponent<CanvasGroup>(); group && group->enabled() && !group->interactable) return false;
  return true;
}

bool Button::press() {
  if (!pressable()) return false;
  // Handlers may destroy this button: copy them first.
  auto bindings = onClick;
  auto calls = listeners;
  for (const ClickBinding& b : bindings) {
    // Checked at each binding's turn, as an earlier handler may have destroyed the target; the
    // remaining handlers still run.
    if (!b.target.alive()) {
      engine().log().errorf("button \"{}\": its target is destroyed", gameObject().alive() ? gameObject().name() : "?");
      continue;
    }
    b.target.sendMessage(b.operation, b.argument);
  }
  for (auto& f : calls) f();
  return true;
}

}  // namespace bg
