/*
 * Destroys the second tagged object at start, if there is one, and its own object once an update
 * sees an unlisted scene.
 */
#include "roadball/bg_music.h"

#include <algorithm>

#include "platform/engine.h"

namespace bg {

void BGMusic::start() {
  const std::vector<GameObject> found = world().findAllWithTag(kTag);
  if (found.size() > 1) world().destroyNow(found[1]);
}

void BGMusic::update() {
  const std::string& scene = engine().scenes().activeName();
  if (std::find(kScenes.begin(), kScenes.end(), scene) == kScenes.end()) world().destroyNow(gameObject());
}

}  // namespace bg
