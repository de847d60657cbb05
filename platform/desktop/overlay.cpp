/*
 * Searches from the last item back, so the topmost match wins.
 */
#include "platform/desktop/overlay.h"

namespace bg {

int overlayHit(const Overlay& overlay, glm::vec2 p) {
  for (auto it = overlay.rbegin(); it != overlay.rend(); ++it)
    if (it->action != 0 && it->rect.contains(p)) return it->action;
  return 0;
}

}  // namespace bg
