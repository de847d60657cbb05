/*
 * Turns direction names into kRows indexes and applies the rows; an index of -1 must be caught by
 * the caller before nextPadPosition.
 */
#include "splash/track.h"

namespace bg::track {

int indexOf(std::string_view name) {
  for (int i = 0; i < int(kNames.size()); ++i)
    if (name == kNames[std::size_t(i)]) return i;
  return -1;
}

int withoutReversal(int drawn, int followed) {
  switch (followed) {
    case kForward: return drawn == kBack ? kForward : drawn;
    case kBack: return drawn == kForward ? kBack : drawn;
    case kRight: return drawn == kLeft ? kBack : drawn;
    case kLeft: return drawn == kRight ? kLeft : drawn;
    default: return drawn;
  }
}

// The height of `from` is ignored: "left" with spacing 2 from x 3, z 4 gives x 1, z 4.
glm::vec3 nextPadPosition(glm::vec3 from, int followed, float spacing) {
  const glm::vec2 step = kRows[std::size_t(followed)].next * spacing;
  return {from.x + step.x, kPadY, from.z + step.y};
}

}  // namespace bg::track
