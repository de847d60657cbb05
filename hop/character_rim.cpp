/*
 * Copies the parent sprite renderer's enabled state onto this object's own renderer at each late
 * update, writing only on a difference.
 */
#include "hop/character_rim.h"

#include "platform/render.h"

namespace bg {

void CharacterRim::lateUpdate() {
  auto* rim = gameObject().getComponent<SpriteRenderer>();
  GameObject parent = gameObject().parent();
  auto* picture = parent ? parent.getComponent<SpriteRenderer>() : nullptr;
  if (rim && picture && rim->enabled() != picture->enabled()) rim->setEnabled(picture->enabled());
}

}  // namespace bg
