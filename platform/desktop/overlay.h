#pragma once
// Overlay pictures in reference pixels (the desktop host's cards, notes):
// plain items that the renderer draws over everything and that the owner hit
// tests with the same numbers, so their layout runs headless.

#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace bg {

struct OverlayItem {
  UiRect rect;  // reference pixels of a 720 x 1280 canvas, y up
  Shape shape = Shape::RoundedRect;
  float radius = 0.25f;
  Color color{1.0f};
  std::string text;  // drawn centred in the rect when set
  float fontSize = 36.0f;
  Color textColor{1.0f};
  int action = 0;  // non-zero: a tap in the rect does this
};

using Overlay = std::vector<OverlayItem>;

// The action of the topmost item with one under a point, or 0.
int overlayHit(const Overlay& overlay, glm::vec2 referencePoint);

}  // namespace bg
