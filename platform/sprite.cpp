/*
 * Fills in sprite descriptions, gives an owner its own material to change, and reads material
 * colours, with Color(1.0f) for a property that has none.
 */
#include "platform/render.h"
#include "platform/sprite.h"

namespace bg {

Sprite makeSprite(std::string name, Shape shape, glm::vec2 size) {
  Sprite s;
  s.name = std::move(name);
  s.shape = shape;
  s.size = size;
  return s;
}

Sprite makeRingArc(std::string name, float startDegrees, float endDegrees, float thickness, float diameter) {
  Sprite s = makeSprite(std::move(name), Shape::RingArc, {diameter, diameter});
  s.arcStart = startDegrees;
  s.arcEnd = endDegrees;
  s.thickness = thickness;
  return s;
}

Material& ownCopy(MaterialPtr& slot, const void* owner) {
  // Copies only while the slot's material carries another owner's mark, so repeated calls by one
  // owner return the same material. The copy brings the old mark along, hence the new one set
  // after it.
  if (!slot || slot->instanceOwner != owner) {
    slot = slot ? std::make_shared<Material>(*slot) : makeMaterial();
    slot->instanceOwner = owner;
  }
  return *slot;
}

Color Material::getColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(1.0f) : it->second;
}

}  // namespace bg
