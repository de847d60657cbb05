#include "shell/row_layout.h"

#include "platform/ui.h"

namespace bg {

void RowLayout::lateUpdate() { arrange(); }

void RowLayout::arrange() {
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
    width += gap * float(shown.size() - 1);
    float left = -width * 0.5f;
    for (RectTransform* rt : shown) {
      rt->anchoredPosition = {left + rt->sizeDelta.x * 0.5f, row.y};
      left += rt->sizeDelta.x + gap;
    }
  }
}

}  // namespace bg
