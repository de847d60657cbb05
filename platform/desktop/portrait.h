#pragma once
// The portrait picture inside a window: the largest 9:16 rect, centred.

#include <glm/glm.hpp>

#include <algorithm>

#include "platform/screen.h"

namespace bg {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // origin top left, as the window's pixels
  bool operator==(const PixelRect&) const = default;
};

inline PixelRect fitPortrait(int windowWidth, int windowHeight) {
  constexpr double kShape = double(Screen::kReferenceWidth) / Screen::kReferenceHeight;
  int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
  int pw = w, ph = int(double(w) / kShape + 0.5);
  if (ph > h) {
    ph = h;
    pw = std::max(1, int(double(h) * kShape + 0.5));
  }
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

}  // namespace bg
