/*
 * Writes the price into the text two levels down; if a child is absent, priceText stays empty and
 * nothing is written.
 */
#include "tower/character_shop.h"

#include <string>

namespace bg {

void Character_Shop::start() {
  GameObject lock = gameObject().childCount() > 0 ? gameObject().child(0) : GameObject();
  GameObject label = lock && lock.childCount() > 0 ? lock.child(0) : GameObject();
  priceText = label ? label.getComponent<Text>() : nullptr;
  if (Text* t = priceText.get()) t->text = std::to_string(price);
}

}  // namespace bg
