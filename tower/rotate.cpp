/*
 * Hover height comes from the clock and the starting height, so it cannot drift; the spin adds up
 * frame by frame.
 */
#include "tower/rotate.h"

#include <cmath>

#include "platform/engine.h"

namespace bg {

void Rotate::start() { initialPos = gameObject().position(); }

void Rotate::update() {
  GameObject o = gameObject();
  if (doLevitate) {
    glm::vec3 p = o.position();
    p.y = initialPos.y + magnitude * std::sin(engine().time().time() * frequency * 0.017453292f);
    o.setPosition(p);
  }
  if (doRotate) o.rotate(angles);
}

}  // namespace bg
