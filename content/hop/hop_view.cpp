/*
 * Works out afresh on each late update which course sprites are enabled and where the hanging
 * lines sit. lateUpdate() first switches each line between its canvas and world form and copies
 * the sample's colour to it. Then cull() walks the listed objects and their children, testing each
 * sprite's spanX() against the widened view.
 */
#include "content/hop/hop_view.h"

#include <algorithm>
#include <array>

#include "hop/game_manager.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace bg {

namespace {

// The world x range a sprite's quad covers.
std::pair<float, float> spanX(const SpriteRenderer& s) {
  // All four corners are transformed because rotation can move the extremes: a 2 x 2 square turned
  // 45 degrees spans about 2.83.
  const glm::mat4 m = s.gameObject().localToWorld();
  const glm::vec2 h = 0.5f * s.sprite.size;
  float lo = 1e30f, hi = -1e30f;
  for (glm::vec2 c : std::array<glm::vec2, 4>{{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}}) {
    const float x = (m * glm::vec4(c, 0.0f, 1.0f)).x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return {lo, hi};
}

void cull(GameObject o, float left, float right, const std::vector<std::string>& replaced) {
  if (auto* s = o.getComponent<SpriteRenderer>()) {
    const auto [lo, hi] = spanX(*s);
    const bool shown = std::find(replaced.begin(), replaced.end(), o.name()) == replaced.end();
    s->setEnabled(shown && hi >= left && lo <= right);
  }
  // Children are tested by their own spans, even when the parent's sprite is off.
  for (GameObject c : o.children()) cull(c, left, right, replaced);
}

}  // namespace

void HopView::lateUpdate() {
  if (!engine().screen().pictureDrawn()) return;  // nothing to show: headless
  GameObject camera = gameObject();
  const glm::vec3 eye = camera.position();
  // With no GameManager instance this counts as play.
  const bool over = GameManager::instance && GameManager::instance->IsGameOver;
  for (HangingLine& l : lines) {
    auto* segment = l.sample ? l.sample.getComponent<SpriteRenderer>() : nullptr;
    if (auto* flat = l.flat ? l.flat.getComponent<Image>() : nullptr) {
      flat->setEnabled(!over);
      if (segment) flat->color = segment->color;
    }
    auto* drawn = l.line ? l.line.getComponent<SpriteRenderer>() : nullptr;
    if (!drawn) continue;
    drawn->setEnabled(over);
    if (segment) drawn->color = segment->color;
    // Where the course has it, as the camera shakes.
    l.line.setLocalPosition({0.0f, l.worldY - eye.y, l.line.localPosition().z});
  }
  const float left = eye.x - viewHalfWidth - margin, right = eye.x + viewHalfWidth + margin;
  for (GameObject o : culled)
    if (o) cull(o, left, right, replaced);
}

}  // namespace bg
