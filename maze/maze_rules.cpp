/*
 * Plain arithmetic on the header's constants, with no state kept between calls: it converts
 * between scenes, levels and pages, and clamps angles. MouseRotation puts the board's x and z
 * angles through the clamp each frame.
 */
#include "maze/maze_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bg::maze {

std::optional<int> pageOfBuildIndex(int buildIndex) {
  if (buildIndex < kFirstLevelIndex || buildIndex > kLastLevelIndex) return std::nullopt;
  // Build index 12, level 11, gives (12 - 2) / 10 + 1 = page 2.
  return (buildIndex - kFirstLevelIndex) / kLevelsPerPage + 1;
}

int nextPage(int page) { return page >= kPageCount ? 1 : page + 1; }

int previousPage(int page) { return page <= 1 ? kPageCount : page - 1; }

float pageSlideTarget(int page) { return kPageWidth - kPageWidth * float(page); }

std::optional<int> levelOfScene(const std::string& name) {
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // An empty name already fails in from_chars, so front() is never asked of it; "7a" fails the end
  // test and "07" the last one.
  if (ec != std::errc() || end != name.data() + name.size() || name.front() == '0') return std::nullopt;
  if (n < 1 || n > kLevelCount) return std::nullopt;
  return n;
}

namespace {

// The difference b - a wrapped into [-180, 180].
float shortestDelta(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float nearerBound(float angle, float min, float max) {
  const float toMin = std::abs(shortestDelta(angle, min));
  const float toMax = std::abs(shortestDelta(angle, max));
  return toMin < toMax ? min : max;
}

bool outside(float angle, float min, float max) { return angle < min || angle > max; }

}  // namespace

float clampAngle(float angle, float min, float max) {
  if (min < 0.0f && max > 0.0f && outside(angle, min, max)) {
    // With limits -25 and 25, 350 becomes -10 and is kept; 30 becomes -330, which is 5 degrees
    // from 25 but 55 from -25, so 25 is returned.
    angle -= 360.0f;
    if (outside(angle, min, max)) return nearerBound(angle, min, max);
  } else if (min > 0.0f && outside(angle, min, max)) {
    angle += 360.0f;
    if (outside(angle, min, max)) return nearerBound(angle, min, max);
  }
  return std::clamp(angle, min, max);
}

}  // namespace bg::maze
