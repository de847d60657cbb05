/*
 * Copies the label and adds the click listener in makeClickable, so the label must be set before
 * that call.
 */
#include "maze/level_button.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace bg {

void LevelButton::makeClickable() {
  if (Text* text = gameObject().getComponentInChildren<Text>(true)) childText = text->text;
  if (auto* button = gameObject().getComponent<Button>()) button->addListener([this] { onClick(); });
}

void LevelButton::onClick() { engine().scenes().load(childText); }

}  // namespace bg
