/*
 * Repeats Jump() on a timer whose first delay is 0; integer draws keep x and z on whole metres.
 */
#include "roadball/track_object.h"

#include "platform/engine.h"

namespace bg {

void TrackObject::start() {
  invokeRepeating([this] { Jump(); }, 0.0f, kEverySeconds);
}

void TrackObject::Jump() {
  Random& random = engine().random();
  const int a = random.range(kLow, kHigh);
  const int b = random.range(kLow, kHigh);
  gameObject().setPosition({float(a), 0.0f, float(b)});
}

}  // namespace bg
