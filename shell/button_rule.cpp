/*
 * Shows or hides a screen's two reward buttons by the stored switches and binds their presses to
 * the bridge, which is looked up once for both.
 */
#include "shell/button_rule.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/global_value.h"
#include "shell/names.h"
#include "shell/service.h"

namespace bg {

namespace {

void setUp(GameObject button, bool shown, GameObject bridge, const char* operation, int order) {
  if (!button) return;
  button.setActive(shown);
  auto* control = button.getComponent<Button>();
  if (control && bridge) control->bind(bridge, operation, Arg{order});
}

}  // namespace

void applyButtonRule(Component& screen, const RewardButtons& buttons) {
  SettingsStore& store = screen.engine().store();
  GameObject camera = screen.find(names::kMainCamera);
  // A camera without a Service yields an empty bridge, which setUp takes as nothing to bind.
  GameObject bridge = camera && camera.getComponent<Service>() ? camera : GameObject();
  // Reading a switch stores 0 under a missing key, so the store cannot be const here.
  setUp(buttons.video, GlobalValue::VideoAppear(store) == 1, bridge, "CallVideo", buttons.videoOrder);
  setUp(buttons.rating, GlobalValue::CommentAppear(store) == 1, bridge, "CallComment", buttons.ratingOrder);
}

}  // namespace bg
