/*
 * Gets or adds the component each helper needs, then overwrites the fields it sets, so a second
 * call on the same object restyles it instead of stacking components. The two makers that create
 * objects build on the helpers that work on existing ones.
 */
#include "content/hub/hub_ui.h"

#include "platform/world.h"

namespace bg::hub {

RectTransform& placeAt(GameObject o, glm::vec2 center, glm::vec2 size) {
  RectTransform* rt = o.getComponent<RectTransform>();
  if (!rt) rt = &o.addComponent<RectTransform>();
  // Both anchors meet in one point, so sizeDelta is the full size: centre (100, 50) with size (40,
  // 20) covers x 80 to 120 and y 40 to 60.
  rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
  rt->pivot = glm::vec2(0.5f);
  rt->anchoredPosition = center;
  rt->sizeDelta = size;
  return *rt;
}

Image& paint(GameObject o, std::string_view name, Shape s, Color color, float radius) {
  Image* img = o.getComponent<Image>();
  if (!img) img = &o.addComponent<Image>();
  img->sprite = makeSprite(std::string(name), s);
  // Set after the sprite is assigned, which would overwrite an earlier radius.
  img->sprite.radius = radius;
  img->color = color;
  return *img;
}

GameObject shape(World& w, GameObject parent, std::string_view name, Shape s, glm::vec2 center, glm::vec2 size,
                 Color color, float degrees) {
  GameObject o = w.create(std::string(name), parent);
  placeAt(o, center, size);
  // Painting alone leaves raycastTarget as it was, so it is switched off here.
  paint(o, name, s, color).raycastTarget = false;
  if (degrees != 0.0f) o.setLocalEulerAngles({0.0f, 0.0f, degrees});
  return o;
}

Text& write(GameObject o, std::string_view content, float fontSize, Color color, bool shadow, TextAnchor alignment) {
  Text* t = o.getComponent<Text>();
  if (!t) t = &o.addComponent<Text>();
  t->text = std::string(content);
  t->fontSize = fontSize;
  t->color = color;
  // Leaving out the shadow on a repeat call turns an earlier one off.
  t->shadow = shadow;
  t->alignment = alignment;
  return *t;
}

GameObject text(World& w, GameObject parent, std::string_view name, std::string_view content, glm::vec2 center,
                glm::vec2 size, float fontSize, Color color, bool shadow, TextAnchor alignment) {
  GameObject o = w.create(std::string(name), parent);
  placeAt(o, center, size);
  write(o, content, fontSize, color, shadow, alignment);
  return o;
}

}  // namespace bg::hub
