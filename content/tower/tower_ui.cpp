/*
 * Builds the pieces of the tower's screens, each a new object under the given parent with a
 * RectTransform and its graphic or group. Box and label are the base pieces: a button is a box
 * with a Button and an optional label as its child, an icon a box that ignores the pointer.
 * Callers get the object or component back to adjust further.
 */
#include "content/tower/tower_ui.h"

#include "platform/world.h"
#include "shell/button_effect.h"

namespace bg::tower_ui {

CanvasGroup& panel(World& w, GameObject parent, std::string_view name) {
  GameObject p = w.create(std::string(name), parent);
  p.addComponent<RectTransform>().stretch();
  return p.addComponent<CanvasGroup>();
}

GameObject box(World& w, GameObject parent, std::string_view name, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, Shape shape, Color color) {
  GameObject o = w.create(std::string(name), parent);
  o.addComponent<RectTransform>().place(anchor, position, size);
  auto& image = o.addComponent<Image>();
  image.sprite = makeSprite(std::string(name), shape);
  image.sprite.radius = 0.45f;
  image.color = color;
  return o;
}

Text& label(World& w, GameObject parent, std::string_view name, std::string_view text, glm::vec2 anchor,
            glm::vec2 position, glm::vec2 size, float fontSize, Color color) {
  GameObject o = w.create(std::string(name), parent);
  o.addComponent<RectTransform>().place(anchor, position, size);
  auto& t = o.addComponent<Text>();
  t.text = std::string(text);
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

GameObject button(World& w, GameObject parent, std::string_view name, GameObject target,
                  std::string_view operation, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color,
                  std::string_view caption, Arg argument) {
  GameObject b = box(w, parent, name, anchor, position, size, Shape::RoundedRect, color);
  auto& control = b.addComponent<Button>();
  // With an empty operation nothing is bound, and target and argument go unused.
  if (!operation.empty()) control.bind(target, std::string(operation), std::move(argument));
  b.addComponent<ButtonEffect>();
  if (!caption.empty()) {
    // The label spans the whole face and its letters scale with the height: a button 100 high gets
    // a font size of 42.
    Text& t = label(w, b, "Label", caption, {0.5f, 0.5f}, {0, 0}, size, size.y * 0.42f, Color(1.0f));
    t.shadow = true;
  }
  return b;
}

GameObject icon(World& w, GameObject parent, std::string_view name, Shape shape, glm::vec2 size, Color color,
                glm::vec2 position) {
  GameObject o = box(w, parent, name, {0.5f, 0.5f}, position, size, shape, color);
  // Without this the icon could take the press meant for the button under it.
  o.getComponent<Image>()->raycastTarget = false;
  return o;
}

}  // namespace bg::tower_ui
