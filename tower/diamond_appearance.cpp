/*
 * Destroys the diamond when a draw from 1 to 100 exceeds its chance.
 */
#include "tower/diamond_appearance.h"

#include "platform/engine.h"

namespace bg {

void Diamond_Appearance::start() {
  const int r = engine().random().range(1, 101);
  if (appearanceChance < r) destroy(gameObject());
}

}  // namespace bg
