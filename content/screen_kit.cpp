/*
 * Builds user interface objects in layers: rect() and fill() create a child with a rect transform,
 * paint() and write() put an image or a text on an existing object, and the larger makers chain
 * these. A button, for one, is a rect, then a painted face, then the Button control. place(),
 * paint() and write() reuse a component the object already has, so a second call restyles it.
 * sprite() stands apart: it makes a world object, placed by local position.
 */
#include "content/screen_kit.h"

#include "platform/engine.h"
#include "platform/world.h"
#include "shell/button_effect.h"

namespace bg::kit {

RectTransform& place(GameObject o, const Place& p) {
  RectTransform* rt = o.getComponent<RectTransform>();
  if (!rt) rt = &o.addComponent<RectTransform>();
  // Both anchors meet in one point, so the rect keeps its size when the parent's changes, unlike
  // the stretched rect of fill().
  rt->anchorMin = rt->anchorMax = p.anchor;
  rt->pivot = p.pivot;
  rt->anchoredPosition = p.offset;
  rt->sizeDelta = p.size;
  return *rt;
}

GameObject rect(World& w, GameObject parent, std::string_view name, const Place& p) {
  GameObject o = w.create(std::string(name), parent);
  place(o, p);
  return o;
}

GameObject fill(World& w, GameObject parent, std::string_view name) {
  GameObject o = w.create(std::string(name), parent);
  o.addComponent<RectTransform>().stretch();
  return o;
}

CanvasGroup& panel(World& w, GameObject parent, std::string_view name) {
  return fill(w, parent, name).addComponent<CanvasGroup>();
}

GameObject turn(GameObject o, float degrees) {
  // Zero leaves the rotation as it is, so a turn of 0 doesn't undo an earlier one.
  if (degrees != 0.0f) o.setLocalEulerAngles({0.0f, 0.0f, degrees});
  return o;
}

namespace {

// Leaves f.radius unread: the rounding travels in the sprite, where shaped() sets it for paint(),
// while image() passes its caller's sprite unchanged.
Image& paintSprite(GameObject o, Sprite sprite, const Fill& f) {
  Image* img = o.getComponent<Image>();
  if (!img) img = &o.addComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = f.color;
  img->raycastTarget = f.takesPointer;
  return *img;
}

Sprite shaped(GameObject o, Shape s, float radius) {
  Sprite sprite = makeSprite(o.name(), s);
  sprite.radius = radius;
  return sprite;
}

}  // namespace

Image& paint(GameObject o, Shape s, const Fill& f) { return paintSprite(o, shaped(o, s, f.radius), f); }

GameObject image(World& w, GameObject parent, std::string_view name, const Place& p, Sprite sprite, const Fill& f) {
  GameObject o = rect(w, parent, name, p);
  paintSprite(o, std::move(sprite), f);
  return o;
}

GameObject shape(World& w, GameObject parent, std::string_view name, Shape s, const Place& p, const Fill& f) {
  GameObject o = rect(w, parent, name, p);
  paint(o, s, f);
  return o;
}

GameObject dim(World& w, GameObject parent, Color color, std::string_view name) {
  GameObject o = fill(w, parent, name);
  paint(o, Shape::Rect, {color, 0.0f, true});
  return o;
}

GameObject icon(World& w, GameObject parent, std::string_view name, Shape s, glm::vec2 size, Color color,
                glm::vec2 offset) {
  return shape(w, parent, name, s, at(kCenter, offset, size), {color});
}

std::string_view say(const World& w, const texts::Phrase& phrase) { return texts::in(w.engine().store(), phrase); }

Text& write(GameObject o, std::string_view content, const TextStyle& style) {
  Text* t = o.getComponent<Text>();
  if (!t) t = &o.addComponent<Text>();
  t->text = std::string(content);
  t->fontSize = style.size;
  t->color = style.color;
  t->shadow = style.shadow;
  t->alignment = style.alignment;
  return *t;
}

Text& text(World& w, GameObject parent, std::string_view name, std::string_view content, const Place& p,
           const TextStyle& style) {
  return write(rect(w, parent, name, p), content, style);
}

Text& caption(World& w, GameObject button, std::string_view content, const TextStyle& style, glm::vec2 size) {
  // A zero size means the button's own: a 380 x 100 button gets a 380 x 100 label. Both parts must
  // be zero, so {300, 0} is used as given.
  if (size == glm::vec2(0.0f)) {
    const RectTransform* rt = button.getComponent<RectTransform>();
    size = rt ? rt->sizeDelta : glm::vec2(0.0f);
  }
  return text(w, button, "Label", content, at(kCenter, {0.0f, 0.0f}, size), style);
}

GameObject button(World& w, GameObject parent, std::string_view name, const Place& p, Shape s, const Fill& f,
                  const Action& action, Feedback feedback) {
  GameObject b = rect(w, parent, name, p);
  // The face takes the pointer whatever f.takesPointer says.
  paint(b, s, {f.color, f.radius, true});
  auto& control = b.addComponent<Button>();
  // Bound only with both a target and an operation; given {}, the button is still made and
  // painted, but stays unbound here.
  if (action.target && !action.operation.empty()) control.bind(action.target, action.operation, action.argument);
  if (feedback == Feedback::Effect) b.addComponent<ButtonEffect>();
  return b;
}

GameObject sprite(World& w, GameObject parent, std::string_view name, Sprite picture, Color color, glm::vec3 at,
                  int order) {
  GameObject o = w.create(std::string(name), parent);
  o.setLocalPosition(at);
  auto& s = o.addComponent<SpriteRenderer>();
  s.sprite = std::move(picture);
  s.color = color;
  s.sortingOrder = order;
  return o;
}

}  // namespace bg::kit
