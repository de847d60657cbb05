/*
 * Takes each row in two passes, first adding up the widths of the items that show, then placing
 * them from the left edge, and passes the lowest bottom edge found on to the backdrop's resize.
 */
#include "shell/row_layout.h"

#include <algorithm>

#include "platform/ui.h"

namespace bg {

void RowLayout::lateUpdate() { arrange(); }

void RowLayout::arrange() {
  bool anyShown = false;
  float lowestBottom = 0.0f;
  for (const Row& row : rows) {
    std::vector<RectTransform*> shown;
    float width = 0.0f;
    for (GameObject o : row.items) {
      RectTransform* rt = o ? o.getComponent<RectTransform>() : nullptr;
      if (!rt || !o.activeSelf()) continue;
      width += rt->sizeDelta.x;
      shown.push_back(rt);
    }
    if (shown.empty()) continue;
    // Skipping empty rows keeps size() - 1 from wrapping round. Widths 100 and 60 with a gap of 20
    // make 180, so left starts at -90 and the centres land at -40 and 60.
    width += gap * float(shown.size() - 1);
    float left = -width * 0.5f;
    for (RectTransform* rt : shown) {
      rt->anchoredPosition = {left + rt->sizeDelta.x * 0.5f, row.y};
      left += rt->sizeDelta.x + gap;
      const float bottom = row.y - rt->sizeDelta.y * 0.5f;
      lowestBottom = anyShown ? std::min(lowestBottom, bottom) : bottom;
      anyShown = true;
    }
  }
  if (anyShown) fitBackdrop(lowestBottom);
}

void RowLayout::fitBackdrop(float lowestBottom) {
  RectTransform* rt = backdrop ? backdrop.getComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // The top is read once, before the writes below change the height and centre it comes from. Top
  // 200 and bottom -100 give height 300 and centre 50.
  if (!topKnown_) {
    backdropTop_ = rt->anchoredPosition.y + rt->sizeDelta.y * 0.5f;
    topKnown_ = true;
  }
  const float bottom = lowestBottom - margin;
  rt->sizeDelta.y = backdropTop_ - bottom;
  rt->anchoredPosition.y = (backdropTop_ + bottom) * 0.5f;
}

}  // namespace bg
